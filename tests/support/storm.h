// Seeded streams of random input for the storm tests: keys (alone and with Shift, Ctrl and Alt), typed text
// in ASCII, kana and kanji, mouse moves, clicks and presses, activations, system commands and waits, the
// same stream from the same seed on every machine. The stream can be written as a headless script or played
// with xdotool. No input of the stream types the letter W, so that no stream can type the tests' stored
// password ("password") by chance: only a deliberate unlock attempt (which the caller adds) holds it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace support {

// The seeds' generator: a 64-bit linear congruential step with the output mixed, whose sequence is fixed by
// its definition (unlike the standard distributions', which each library draws in its own way).
class StormRandom {
public:
    explicit StormRandom(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t Next();
    // A number from 0 to n - 1.
    unsigned Below(unsigned n) { return n ? static_cast<unsigned>(Next() % n) : 0; }
    bool OneIn(unsigned n) { return Below(n) == 0; }

private:
    uint64_t state_;
};

struct StormEvent {
    enum class Kind {
        Key,
        KeyDown,
        KeyUp,
        Type,
        Move,
        Click,
        ButtonDown,
        ButtonUp,
        Deactivate,
        Activate,
        SysCommand,
        Wait
    };
    Kind kind = Kind::Wait;
    std::string name;  // the key (with shift+, ctrl+, alt+ before it), the button, the system command
    std::string text;  // typed text, UTF-8
    int x = 0, y = 0;  // Move and Click
    int ms = 0;        // Wait
};

// What a stream may hold.
struct StormMix {
    int screenWidth = 640;
    int screenHeight = 480;
    // Where clicks fall more often than elsewhere: the middle of the screen, where the dialogs stand.
    int hotLeft = 160, hotTop = 120, hotRight = 480, hotBottom = 360;
    // One in how many keys is one that ends or cancels a dialog (Enter, Esc, Alt+F4): configure mode keeps
    // them rare, so that its dialogs live long enough to be stormed.
    unsigned endingKeyOneIn = 6;
    bool activations = true;     // deactivate / activate
    bool systemCommands = true;  // syscommand NAME
    bool nonAscii = true;        // kana and kanji in typed text
    int longestWaitMs = 3000;
    // Points worth a click (the middles of a dialog's controls): half of the clicks fall on one of them.
    std::vector<std::pair<int, int>> targets;
};

class Storm {
public:
    Storm(uint64_t seed, const StormMix& mix)
        : random_(seed), mix_(mix), lastX_(mix.screenWidth / 2), lastY_(mix.screenHeight / 2) {}

    // The next event of the stream, chosen with the weights of a user at a keyboard and a mouse.
    StormEvent Next();
    // Events that let go of every modifier key and mouse button the stream holds down at this point.
    std::vector<StormEvent> LetGo();
    StormRandom& Random() { return random_; }

private:
    std::string RandomKey();
    std::string RandomText();
    void RandomPoint(int& x, int& y);

    StormRandom random_;
    StormMix mix_;
    std::vector<std::string> heldKeys_;
    std::vector<std::string> heldButtons_;
    int lastX_, lastY_;  // where the stream last put the cursor: the screen's middle at first
};

// One event as a line of the headless script.
std::string ScriptLine(const StormEvent& event);

}  // namespace support
