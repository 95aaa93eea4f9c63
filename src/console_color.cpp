/*
 * Gives each fixed colour pair a function without arguments, and lists the same functions in a
 * table with their name and attribute, so that a setter can be found by name or by value as well
 * as called directly. A setter holds no state: it passes its constant to
 * console::setTextAttribute, where the back end decides whether that becomes a console call, an
 * escape sequence or nothing. The colour then stays in force for later text until another setter
 * runs. The attribute of a setter stands both in its macro line and in its table row, and the two
 * must be changed together.
 */
#include "console_color.h"

#include <iostream>

// Defines one setter that sets its fixed attribute.
#define COLOUR_SETTER(name, attribute)                                                                       \
    void name() { console::setTextAttribute(attribute); }

// The low hex digit of an attribute is the text colour and the high one the background; in each
// digit 1 is blue, 2 green, 4 red and 8 bright. So 0x0C is 8 + 4, bright red, on 0, black, which
// formatSgr turns into the codes 91 and 40. In names ending in 1f to Df only the first digit of
// the ending counts, as the background: setBlackon1f is 0x10, not 0x1F. A new setter also needs a
// row in kColourSetters, whose bound of 72 has to grow with it or the extra row does not compile.
COLOUR_SETTER(setRedonBlack, 0x0C)
COLOUR_SETTER(setGreenonBlack, 0x0A)
COLOUR_SETTER(setYellowonBlack, 0x0E)
COLOUR_SETTER(setMagentaonBlack, 0x0D)
COLOUR_SETTER(setCyanonBlack, 0x0B)
COLOUR_SETTER(setWhiteonBlack, 0x0F)
COLOUR_SETTER(setRedonWhite, 0xFC)
COLOUR_SETTER(setBlackonWhite, 0xF0)
COLOUR_SETTER(setGreenonWhite, 0xFA)
COLOUR_SETTER(setWhiteon1f, 0x1F)
COLOUR_SETTER(setBlackon1f, 0x10)
COLOUR_SETTER(setRedon1f, 0x1C)
COLOUR_SETTER(setYellowon1f, 0x1E)
COLOUR_SETTER(setCayonon1f, 0x1B)
COLOUR_SETTER(setMagentaon1f, 0x1D)
COLOUR_SETTER(setGreenon1f, 0x1A)
COLOUR_SETTER(setWhiteon2f, 0x2F)
COLOUR_SETTER(setBlackon2f, 0x20)
COLOUR_SETTER(setRedon2f, 0x2C)
COLOUR_SETTER(setYellowon2f, 0x2E)
COLOUR_SETTER(setCayonon2f, 0x2B)
COLOUR_SETTER(setMagentaon2f, 0x2D)
COLOUR_SETTER(setGreenon2f, 0x2A)
COLOUR_SETTER(setWhiteon3f, 0x3F)
COLOUR_SETTER(setBlackon3f, 0x30)
COLOUR_SETTER(setRedon3f, 0x3C)
COLOUR_SETTER(setYellowon3f, 0x3E)
COLOUR_SETTER(setCayonon3f, 0x3B)
COLOUR_SETTER(setMagentaon3f, 0x3D)
COLOUR_SETTER(setGreenon3f, 0x3A)
COLOUR_SETTER(setWhiteon4f, 0x4F)
COLOUR_SETTER(setBlackon4f, 0x40)
COLOUR_SETTER(setRedon4f, 0x4C)
COLOUR_SETTER(setYellowon4f, 0x4E)
COLOUR_SETTER(setCayonon4f, 0x4B)
COLOUR_SETTER(setGreenon4f, 0x4A)
COLOUR_SETTER(setMagentaon4f, 0x4D)
COLOUR_SETTER(setWhiteon5f, 0x5F)
COLOUR_SETTER(setBlackon5f, 0x50)
COLOUR_SETTER(setRedon5f, 0x5C)
COLOUR_SETTER(setYellowon5f, 0x5E)
COLOUR_SETTER(setCayonon5f, 0x5B)
COLOUR_SETTER(setGreenon5f, 0x5A)
COLOUR_SETTER(setMagentaon5f, 0x5D)
COLOUR_SETTER(setWhiteon6f, 0x6F)
COLOUR_SETTER(setBlackon6f, 0x60)
COLOUR_SETTER(setRedon6f, 0x6C)
COLOUR_SETTER(setYellowon6f, 0x6E)
COLOUR_SETTER(setCayonon6f, 0x6B)
COLOUR_SETTER(setGreenon6f, 0x6A)
COLOUR_SETTER(setMagentaon6f, 0x6D)
COLOUR_SETTER(setWhiteon9f, 0x9F)
COLOUR_SETTER(setBlackon9f, 0x90)
COLOUR_SETTER(setRedon9f, 0x9C)
COLOUR_SETTER(setYellowon9f, 0x9E)
COLOUR_SETTER(setCayonon9f, 0x9B)
COLOUR_SETTER(setGreenon9f, 0x9A)
COLOUR_SETTER(setMagentaon9f, 0x9D)
COLOUR_SETTER(setWhiteonCf, 0xCF)
COLOUR_SETTER(setBlackonCf, 0xC0)
COLOUR_SETTER(setRedonCf, 0xCC)
COLOUR_SETTER(setYellowonCf, 0xCE)
COLOUR_SETTER(setCayononCf, 0xCB)
COLOUR_SETTER(setGreenonCf, 0xCA)
COLOUR_SETTER(setMagentaonCf, 0xCD)
COLOUR_SETTER(setWhiteonDf, 0xDF)
COLOUR_SETTER(setBlackonDf, 0xD0)
COLOUR_SETTER(setRedonDf, 0xDC)
COLOUR_SETTER(setYellowonDf, 0xDE)
COLOUR_SETTER(setCayononDf, 0xDB)
COLOUR_SETTER(setGreenonDf, 0xDA)
COLOUR_SETTER(setMagentaonD, 0xDD)
#undef COLOUR_SETTER

const ColourSetter kColourSetters[72] = {
    {"setRedonBlack", setRedonBlack, 0x0C},
    {"setGreenonBlack", setGreenonBlack, 0x0A},
    {"setYellowonBlack", setYellowonBlack, 0x0E},
    {"setMagentaonBlack", setMagentaonBlack, 0x0D},
    {"setCyanonBlack", setCyanonBlack, 0x0B},
    {"setWhiteonBlack", setWhiteonBlack, 0x0F},
    {"setRedonWhite", setRedonWhite, 0xFC},
    {"setBlackonWhite", setBlackonWhite, 0xF0},
    {"setGreenonWhite", setGreenonWhite, 0xFA},
    {"setWhiteon1f", setWhiteon1f, 0x1F},
    {"setBlackon1f", setBlackon1f, 0x10},
    {"setRedon1f", setRedon1f, 0x1C},
    {"setYellowon1f", setYellowon1f, 0x1E},
    {"setCayonon1f", setCayonon1f, 0x1B},
    {"setMagentaon1f", setMagentaon1f, 0x1D},
    {"setGreenon1f", setGreenon1f, 0x1A},
    {"setWhiteon2f", setWhiteon2f, 0x2F},
    {"setBlackon2f", setBlackon2f, 0x20},
    {"setRedon2f", setRedon2f, 0x2C},
    {"setYellowon2f", setYellowon2f, 0x2E},
    {"setCayonon2f", setCayonon2f, 0x2B},
    {"setMagentaon2f", setMagentaon2f, 0x2D},
    {"setGreenon2f", setGreenon2f, 0x2A},
    {"setWhiteon3f", setWhiteon3f, 0x3F},
    {"setBlackon3f", setBlackon3f, 0x30},
    {"setRedon3f", setRedon3f, 0x3C},
    {"setYellowon3f", setYellowon3f, 0x3E},
    {"setCayonon3f", setCayonon3f, 0x3B},
    {"setMagentaon3f", setMagentaon3f, 0x3D},
    {"setGreenon3f", setGreenon3f, 0x3A},
    {"setWhiteon4f", setWhiteon4f, 0x4F},
    {"setBlackon4f", setBlackon4f, 0x40},
    {"setRedon4f", setRedon4f, 0x4C},
    {"setYellowon4f", setYellowon4f, 0x4E},
    {"setCayonon4f", setCayonon4f, 0x4B},
    {"setGreenon4f", setGreenon4f, 0x4A},
    {"setMagentaon4f", setMagentaon4f, 0x4D},
    {"setWhiteon5f", setWhiteon5f, 0x5F},
    {"setBlackon5f", setBlackon5f, 0x50},
    {"setRedon5f", setRedon5f, 0x5C},
    {"setYellowon5f", setYellowon5f, 0x5E},
    {"setCayonon5f", setCayonon5f, 0x5B},
    {"setGreenon5f", setGreenon5f, 0x5A},
    {"setMagentaon5f", setMagentaon5f, 0x5D},
    {"setWhiteon6f", setWhiteon6f, 0x6F},
    {"setBlackon6f", setBlackon6f, 0x60},
    {"setRedon6f", setRedon6f, 0x6C},
    {"setYellowon6f", setYellowon6f, 0x6E},
    {"setCayonon6f", setCayonon6f, 0x6B},
    {"setGreenon6f", setGreenon6f, 0x6A},
    {"setMagentaon6f", setMagentaon6f, 0x6D},
    {"setWhiteon9f", setWhiteon9f, 0x9F},
    {"setBlackon9f", setBlackon9f, 0x90},
    {"setRedon9f", setRedon9f, 0x9C},
    {"setYellowon9f", setYellowon9f, 0x9E},
    {"setCayonon9f", setCayonon9f, 0x9B},
    {"setGreenon9f", setGreenon9f, 0x9A},
    {"setMagentaon9f", setMagentaon9f, 0x9D},
    {"setWhiteonCf", setWhiteonCf, 0xCF},
    {"setBlackonCf", setBlackonCf, 0xC0},
    {"setRedonCf", setRedonCf, 0xCC},
    {"setYellowonCf", setYellowonCf, 0xCE},
    {"setCayononCf", setCayononCf, 0xCB},
    {"setGreenonCf", setGreenonCf, 0xCA},
    {"setMagentaonCf", setMagentaonCf, 0xCD},
    {"setWhiteonDf", setWhiteonDf, 0xDF},
    {"setBlackonDf", setBlackonDf, 0xD0},
    {"setRedonDf", setRedonDf, 0xDC},
    {"setYellowonDf", setYellowonDf, 0xDE},
    {"setCayononDf", setCayononDf, 0xDB},
    {"setGreenonDf", setGreenonDf, 0xDA},
    {"setMagentaonD", setMagentaonD, 0xDD},
};

// Prints one line in bright green on blue and leaves bright white on blue behind, whatever colour
// was set before; a caller using another colour has to set it again afterwards. The text must not
// be null, since it is streamed as a C string.
void heading(const char* text) {
    // Has to come before the text, as an attribute applies only to what is written after it. At a
    // Windows console the setter first flushes std::cout, so text still buffered keeps its earlier
    // colour.
    setGreenon1f();
    // The flush hands the line to the output at once. While std::cout is routed through
    // RoutedCout, a first failed write leaves here as OutputFailed, and the change to white below
    // is then skipped.
    std::cout << text << std::endl;
    // Sets the fixed attribute 0x1F rather than a saved one: as escapes, the text code goes from
    // 92 to 97 while the background stays 44.
    setWhiteon1f();
}
