/*
 * Defines the text colour setters from one macro list, together with a table that holds each
 * setter's name, address and attribute. A setter takes no argument and passes its fixed attribute
 * byte to console::setTextAttribute, so whether colour takes effect, and in what form, is decided
 * behind that interface. writeInColour() brackets a piece of output between two setters, and
 * heading() uses it for a single line. The text itself goes through std::cout, so console::start()
 * has to come before any of this writes.
 */
#include "console_color.h"

#include <iostream>

// Every setter with its attribute, in declaration order; the one list from
// which both the functions and their table are made.
#define COLOUR_SETTERS(X)                                                                                    \
    X(setRedonBlack, 0x0C)                                                                                   \
    X(setGreenonBlack, 0x0A)                                                                                 \
    X(setYellowonBlack, 0x0E)                                                                                \
    X(setMagentaonBlack, 0x0D)                                                                               \
    X(setCyanonBlack, 0x0B)                                                                                  \
    X(setWhiteonBlack, 0x0F)                                                                                 \
    X(setRedonWhite, 0xFC)                                                                                   \
    X(setBlackonWhite, 0xF0)                                                                                 \
    X(setGreenonWhite, 0xFA)                                                                                 \
    X(setWhiteon1f, 0x1F)                                                                                    \
    X(setBlackon1f, 0x10)                                                                                    \
    X(setRedon1f, 0x1C)                                                                                      \
    X(setYellowon1f, 0x1E)                                                                                   \
    X(setCayonon1f, 0x1B)                                                                                    \
    X(setMagentaon1f, 0x1D)                                                                                  \
    X(setGreenon1f, 0x1A)                                                                                    \
    X(setWhiteon2f, 0x2F)                                                                                    \
    X(setBlackon2f, 0x20)                                                                                    \
    X(setRedon2f, 0x2C)                                                                                      \
    X(setYellowon2f, 0x2E)                                                                                   \
    X(setCayonon2f, 0x2B)                                                                                    \
    X(setMagentaon2f, 0x2D)                                                                                  \
    X(setGreenon2f, 0x2A)                                                                                    \
    X(setWhiteon3f, 0x3F)                                                                                    \
    X(setBlackon3f, 0x30)                                                                                    \
    X(setRedon3f, 0x3C)                                                                                      \
    X(setYellowon3f, 0x3E)                                                                                   \
    X(setCayonon3f, 0x3B)                                                                                    \
    X(setMagentaon3f, 0x3D)                                                                                  \
    X(setGreenon3f, 0x3A)                                                                                    \
    X(setWhiteon4f, 0x4F)                                                                                    \
    X(setBlackon4f, 0x40)                                                                                    \
    X(setRedon4f, 0x4C)                                                                                      \
    X(setYellowon4f, 0x4E)                                                                                   \
    X(setCayonon4f, 0x4B)                                                                                    \
    X(setGreenon4f, 0x4A)                                                                                    \
    X(setMagentaon4f, 0x4D)                                                                                  \
    X(setWhiteon5f, 0x5F)                                                                                    \
    X(setBlackon5f, 0x50)                                                                                    \
    X(setRedon5f, 0x5C)                                                                                      \
    X(setYellowon5f, 0x5E)                                                                                   \
    X(setCayonon5f, 0x5B)                                                                                    \
    X(setGreenon5f, 0x5A)                                                                                    \
    X(setMagentaon5f, 0x5D)                                                                                  \
    X(setWhiteon6f, 0x6F)                                                                                    \
    X(setBlackon6f, 0x60)                                                                                    \
    X(setRedon6f, 0x6C)                                                                                      \
    X(setYellowon6f, 0x6E)                                                                                   \
    X(setCayonon6f, 0x6B)                                                                                    \
    X(setGreenon6f, 0x6A)                                                                                    \
    X(setMagentaon6f, 0x6D)                                                                                  \
    X(setWhiteon9f, 0x9F)                                                                                    \
    X(setBlackon9f, 0x90)                                                                                    \
    X(setRedon9f, 0x9C)                                                                                      \
    X(setYellowon9f, 0x9E)                                                                                   \
    X(setCayonon9f, 0x9B)                                                                                    \
    X(setGreenon9f, 0x9A)                                                                                    \
    X(setMagentaon9f, 0x9D)                                                                                  \
    X(setWhiteonCf, 0xCF)                                                                                    \
    X(setBlackonCf, 0xC0)                                                                                    \
    X(setRedonCf, 0xCC)                                                                                      \
    X(setYellowonCf, 0xCE)                                                                                   \
    X(setCayononCf, 0xCB)                                                                                    \
    X(setGreenonCf, 0xCA)                                                                                    \
    X(setMagentaonCf, 0xCD)                                                                                  \
    X(setWhiteonDf, 0xDF)                                                                                    \
    X(setBlackonDf, 0xD0)                                                                                    \
    X(setRedonDf, 0xDC)                                                                                      \
    X(setYellowonDf, 0xDE)                                                                                   \
    X(setCayononDf, 0xDB)                                                                                    \
    X(setGreenonDf, 0xDA)                                                                                    \
    X(setMagentaonD, 0xDD)

// The low nibble of an attribute is the text colour and the high nibble the background: 0x1E is
// text 14 (red 4 + green 2 + intensity 8, bright yellow) on background 1, blue. 0x9F has the
// intensity bit in both halves: 8 + 1 behind, 8 + 7 in front. The generated functions take and
// return nothing, so their addresses fit the parameters of writeInColour().
#define DEFINE_SETTER(name, attribute)                                                                       \
    void name() { console::setTextAttribute(attribute); }
// This expansion gives one function per row; the one below gives one table entry per row, in the
// same order. The table's length is written out as 72, the present number of rows: a 73rd row
// would not compile, but one row fewer would, leaving a last entry without a setter. The order
// inside the groups differs: magenta comes before green in 1f to 3f and after it from 4f on, so a
// table index cannot be worked out from background and colour.
COLOUR_SETTERS(DEFINE_SETTER)
#undef DEFINE_SETTER

#define TABLE_ENTRY(name, attribute) {#name, name, attribute},
const ColourSetter kColourSetters[72] = {COLOUR_SETTERS(TABLE_ENTRY)};
#undef TABLE_ENTRY
#undef COLOUR_SETTERS

// restore is a setter like setColour, not a saved state: the colour in force before the call is
// neither read nor remembered, so a caller using another colour must pass the setter that brings
// it back. In nested calls the inner restore therefore decides the colour for the rest of the
// outer write. Neither function pointer may be null, and an empty write throws
// std::bad_function_call after the colour has been set.
void writeInColour(void (*setColour)(), const std::function<void()>& write, void (*restore)()) {
    // No flush is needed first, because setTextAttribute places the change after all text already
    // written.
    setColour();
    write();
    // Reached when write returns; an exception from write passes to the caller with the colour
    // still set.
    restore();
}

// Writes one line in attribute 0x1A, bright green (2 + 8) on blue (1). The call names no restore,
// so the default argument in writeInColour()'s declaration chooses the colour that follows. The
// text must be a null-terminated string, not a null pointer; an empty one still gives a line end.
void heading(const char* text) {
    // std::endl stands inside the callback, so the line end is written and the buffer flushed
    // while the heading's colour is in force. Capturing the bare pointer is enough, because the
    // callback runs before writeInColour() returns and is not kept.
    writeInColour(setGreenon1f, [text] { std::cout << text << std::endl; });
}
