// The colour setters: one function per console attribute, named
// set + text colour + on + background, in the order the program has always
// declared them. Each sets one fixed attribute; only setWhiteon1f,
// setGreenon1f and setYellowon1f are called, the rest complete the palette.
#pragma once

#include <functional>

#include "console.h"

void setRedonBlack();     // 0x0C
void setGreenonBlack();   // 0x0A
void setYellowonBlack();  // 0x0E
void setMagentaonBlack(); // 0x0D
void setCyanonBlack();    // 0x0B
void setWhiteonBlack();   // 0x0F
void setRedonWhite();     // 0xFC
void setBlackonWhite();   // 0xF0
void setGreenonWhite();   // 0xFA
void setWhiteon1f();      // 0x1F
void setBlackon1f();      // 0x10
void setRedon1f();        // 0x1C
void setYellowon1f();     // 0x1E
void setCayonon1f();      // 0x1B
void setMagentaon1f();    // 0x1D
void setGreenon1f();      // 0x1A
void setWhiteon2f();      // 0x2F
void setBlackon2f();      // 0x20
void setRedon2f();        // 0x2C
void setYellowon2f();     // 0x2E
void setCayonon2f();      // 0x2B
void setMagentaon2f();    // 0x2D
void setGreenon2f();      // 0x2A
void setWhiteon3f();      // 0x3F
void setBlackon3f();      // 0x30
void setRedon3f();        // 0x3C
void setYellowon3f();     // 0x3E
void setCayonon3f();      // 0x3B
void setMagentaon3f();    // 0x3D
void setGreenon3f();      // 0x3A
void setWhiteon4f();      // 0x4F
void setBlackon4f();      // 0x40
void setRedon4f();        // 0x4C
void setYellowon4f();     // 0x4E
void setCayonon4f();      // 0x4B
void setGreenon4f();      // 0x4A
void setMagentaon4f();    // 0x4D
void setWhiteon5f();      // 0x5F
void setBlackon5f();      // 0x50
void setRedon5f();        // 0x5C
void setYellowon5f();     // 0x5E
void setCayonon5f();      // 0x5B
void setGreenon5f();      // 0x5A
void setMagentaon5f();    // 0x5D
void setWhiteon6f();      // 0x6F
void setBlackon6f();      // 0x60
void setRedon6f();        // 0x6C
void setYellowon6f();     // 0x6E
void setCayonon6f();      // 0x6B
void setGreenon6f();      // 0x6A
void setMagentaon6f();    // 0x6D
void setWhiteon9f();      // 0x9F
void setBlackon9f();      // 0x90
void setRedon9f();        // 0x9C
void setYellowon9f();     // 0x9E
void setCayonon9f();      // 0x9B
void setGreenon9f();      // 0x9A
void setMagentaon9f();    // 0x9D
void setWhiteonCf();      // 0xCF
void setBlackonCf();      // 0xC0
void setRedonCf();        // 0xCC
void setYellowonCf();     // 0xCE
void setCayononCf();      // 0xCB
void setGreenonCf();      // 0xCA
void setMagentaonCf();    // 0xCD
void setWhiteonDf();      // 0xDF
void setBlackonDf();      // 0xD0
void setRedonDf();        // 0xDC
void setYellowonDf();     // 0xDE
void setCayononDf();      // 0xDB
void setGreenonDf();      // 0xDA
void setMagentaonD();     // 0xDD

// Every setter with its attribute, in declaration order (for tests and tools).
struct ColourSetter {
    const char* name;
    void (*set)();
    console::Attribute attribute;
};
extern const ColourSetter kColourSetters[72];

// Colour bound to the text it styles: sets the colour, lets write() put the
// text on std::cout, then sets bright white again (or the colour given), so
// that no coloured piece can leave its colour on for what follows.
void writeInColour(void (*setColour)(), const std::function<void()>& write, void (*restore)() = setWhiteon1f);

// A heading: light green text and an end of line, then bright white again.
void heading(const char* text);
