#include "list_tools.h"

#include <cstdlib>
#include <ctime>

bool autoCreateLinkList(LinkList<int>& s) {
    if (!s.isEmpty()) {
        s.clear();
    }
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    for (int i = 0; i < initNum; ++i) {
        s.appendElem(std::rand() % 100);
    }
    return true;
}

bool ascend(LinkList<int>& s) {
    for (int i = 1; i <= s.getLen(); ++i) {
        for (int j = 1; j <= s.getLen() - i; ++j) {
            int t1 = 0;
            int t2 = 0;
            s.getElem(t1, j);
            s.getElem(t2, j + 1);
            if (t2 < t1) {
                s.setElem(t2, j);
                s.setElem(t1, j + 1);
            }
        }
    }
    return true;
}
