#include "list_tools.h"

#include <cstdlib>
#include <ctime>

bool autoCreateLinkList(LinkList<int>& s) {
    if (!s.isEmpty()) {
        s.clear();
    }
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    for (int i = 0; i < initNum; ++i) {
        if (!s.appendElem(std::rand() % 100)) {
            return false;
        }
    }
    return true;
}
