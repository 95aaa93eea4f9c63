// A file that --list=@FILE or --second=@FILE read: the files the trace and
// the class report must not be.
#pragma once

#include <string>

struct ListFile {
    std::string option; // "--list" or "--second"
    std::string path;
};
