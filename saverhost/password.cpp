// The stored form of the saver password. A typed password is upper-cased and scrambled in place before it is
// stored or compared, so the profile never holds it as typed. Every saver built on this host shares the one
// stored value, so all of them must scramble exactly alike.
#include <w16/w16.h>

#include "host.h"

// The value mixed into the first byte of each pass. Every password ever stored was scrambled with it, and
// every saver built on this host reads the same stored value: changing it would lock every user out of
// every protected saver. It stays 0x92 for good.
static const BYTE passConstant = 0x92;

// The bytes that a mixing step may produce. Control characters, the blank, "=", "[" and "]" would break the
// line, the key or the section of the profile file, and most of 0x7F-0x9F are not characters on their own.
static int16_t IsAcceptedPasswordByte(BYTE b)
{
    if (b <= 0x20)
        return 0;
    if (b == '=' || b == '[' || b == ']')
        return 0;
    if (b >= 0x7F && b <= 0x90)
        return 0;
    if (b >= 0x93 && b <= 0x9F)
        return 0;
    return 1;
}

int16_t MixPasswordByte(BYTE* byte, WORD value)
{
    BYTE candidate = (BYTE)(*byte ^ (value & 0xFF));

    if (!IsAcceptedPasswordByte(candidate))
        return 0;
    *byte = candidate;
    return 1;
}

// One position of a pass. The first position of a pass has no neighbour already rewritten by this pass, so
// it takes the pass constant in place of the position and the neighbour.
static void ScramblePosition(BYTE* text, int16_t length, int16_t position, int16_t neighbour)
{
    BYTE t = text[position];

    MixPasswordByte(&t, (WORD)length);
    if (neighbour < 0) {
        MixPasswordByte(&t, passConstant);
    } else {
        MixPasswordByte(&t, (WORD)position);
        MixPasswordByte(&t, text[neighbour]);
    }
    text[position] = t;
}

void ScramblePassword(LPSTR text)
{
    BYTE* bytes = (BYTE*)text;
    int16_t length = lstrlen(text);
    int16_t i;

    if (length < 1)
        return;

    // Forward, each byte mixed with the one before it as just rewritten.
    for (i = 0; i < length; i++)
        ScramblePosition(bytes, length, i, (int16_t)(i - 1));

    // A one-byte text has no second neighbour to bring in, so it gets the forward pass only.
    if (length < 2)
        return;

    // Backward, so that every byte also depends on those after it.
    for (i = (int16_t)(length - 1); i >= 0; i--)
        ScramblePosition(bytes, length, i, (int16_t)(i == length - 1 ? -1 : i + 1));
}

void EncodePassword(LPSTR text)
{
    AnsiUpper(text);
    ScramblePassword(text);
}
