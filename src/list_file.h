// A file that --list=@FILE, --second=@FILE or --assignment=FILE read: the
// files the trace and the class report must not be.
#pragma once

#include <string>

struct ListFile {
    std::string option; // "--list", "--second" or "--assignment"
    std::string path;
};
