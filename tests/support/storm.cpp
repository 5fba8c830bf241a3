/*
 * Turns a seed and a mix into an endless sequence of input events, and writes each event as a
 * script line. Storm::Next draws one number to choose the kind of event, then its helpers draw the
 * key, text or point from the same generator. The order of the draws is therefore part of the
 * stream: one draw more or less, or a longer table, changes what follows for the same seed. The
 * storm also remembers the cursor's last place and what it holds down, so that later events fit
 * earlier ones. LetGo belongs after the last event, to release what is still held.
 */
#include "storm.h"

#include <algorithm>

namespace support {

namespace {

// Keys that neither end nor cancel; no W among them (see storm.h).
const char* const kKeys[] = {
    "A",   "B",     "C",    "D",    "E",     "F",   "G",    "H",     "I",       "J",      "K",      "L",
    "M",   "N",     "O",    "P",    "Q",     "R",   "S",    "T",     "U",       "V",      "X",      "Y",
    "Z",   "0",     "1",    "2",    "3",     "4",   "5",    "6",     "7",       "8",      "9",      "F1",
    "F2",  "F3",    "F4",   "F5",   "F10",   "F12", "TAB",  "SPACE", "BACK",    "DELETE", "INSERT", "HOME",
    "END", "PRIOR", "NEXT", "LEFT", "RIGHT", "UP",  "DOWN", "SHIFT", "CONTROL", "MENU",
};
// These are whole key names, "alt+F4" included: RandomKey returns them as they are and puts no
// modifier before them.
const char* const kEndingKeys[] = {"RETURN", "ESCAPE", "alt+F4"};
const char* const kModifiers[] = {"SHIFT", "CONTROL", "MENU"};
const char* const kButtons[] = {"left", "right", "middle"};
const char* const kSystemCommands[] = {
    "SIZE",    "MOVE",      "MINIMIZE", "MAXIMIZE", "NEXTWINDOW", "PREVWINDOW", "CLOSE",      "VSCROLL",
    "HSCROLL", "MOUSEMENU", "KEYMENU",  "ARRANGE",  "RESTORE",    "TASKLIST",   "SCREENSAVE", "HOTKEY",
};

// Printable ASCII without w and W.
const char kAscii[] = " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVXYZ[\\]^_`abcdefghijklmnopqrstuvxyz{|}~";
// Characters with a code page 932 form: hiragana, katakana, half-width katakana, kanji and full-width signs.
const char kWide[] =
    "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをんが"
    "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲンヴ"
    "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝﾞﾟ"
    "祓清時間隔歩速伝言文設定漢字表示終了森林電話機能変更新古再入力一二三四五〇々ー「」。、・！？";

template <typename T, size_t N>
const T& Pick(StormRandom& random, const T (&items)[N]) {
    return items[random.Below(N)];
}

// One character of kWide: its UTF-8 sequence, found from a random byte onward.
std::string WideCharacter(StormRandom& random) {
    // The walk below looks for UTF-8 lead bytes, so this file must be compiled with UTF-8 as its
    // literals' encoding.
    const std::string wide(kWide);
    // A byte of 4 is the middle of い (bytes 3 to 5): the start goes back to 3, the end stops at 6.
    // Every character of kWide takes three bytes, so no position in it is favoured.
    size_t at = random.Below(static_cast<unsigned>(wide.size()));
    while (at > 0 && (static_cast<unsigned char>(wide[at]) & 0xC0) == 0x80) --at;
    size_t end = at + 1;
    while (end < wide.size() && (static_cast<unsigned char>(wide[end]) & 0xC0) == 0x80) ++end;
    return wide.substr(at, end - at);
}

// Presses what is not held, lets go of what is.
void Toggle(std::vector<std::string>& held, const std::string& name, StormEvent::Kind press, StormEvent::Kind release,
            StormEvent& e) {
    // The comparisons with end() come before the list changes, since push_back may invalidate the
    // iterator. A name is in the list at most once: the first SHIFT drawn is a press, the next one
    // a release.
    const auto at = std::find(held.begin(), held.end(), name);
    e.name = name;
    e.kind = at == held.end() ? press : release;
    if (at == held.end())
        held.push_back(name);
    else
        held.erase(at);
}

}  // namespace

// Unsigned arithmetic wraps modulo 2^64, so the result is the same everywhere. The low bits of the
// bare state have short periods (the lowest simply alternates), and Below takes a remainder, which
// would show them; hence the mixing. Only the state carries over to the next call, not the mixed
// value.
uint64_t StormRandom::Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::string Storm::RandomKey() {
    // An endingKeyOneIn of 1 makes every key an ending one, and so does 0, because Below(0)
    // answers 0.
    if (random_.OneIn(mix_.endingKeyOneIn)) return Pick(random_, kEndingKeys);
    std::string key = Pick(random_, kKeys);
    // Half of the keys go out plain, and an eighth with each of the four prefixes. These modifiers
    // belong to the one event and do not enter heldKeys_.
    switch (random_.Below(8)) {
        case 0: return "shift+" + key;
        case 1: return "ctrl+" + key;
        case 2: return "alt+" + key;
        case 3: return "alt+shift+" + key;
        default: return key;
    }
}

std::string Storm::RandomText() {
    std::string text;
    // One text in ten may reach 40 characters, the others 8. At least one character is there,
    // which the call of back() below relies on.
    const unsigned length = 1 + random_.Below(random_.OneIn(10) ? 40 : 8);
    for (unsigned i = 0; i < length; ++i) {
        // With nonAscii off the second test is not evaluated and draws nothing, so the same seed
        // gives another stream.
        if (mix_.nonAscii && random_.OneIn(3))
            text += WideCharacter(random_);
        else
            text += kAscii[random_.Below(sizeof kAscii - 1)];
    }
    // The line's end is not part of the text: a blank there would read as nothing.
    if (text.back() == ' ') text.back() = '.';
    return text;
}

void Storm::RandomPoint(int& x, int& y) {
    // With targets, half of the points are targets, a quarter fall in the hot area and a quarter
    // anywhere; without them, the last two get half each.
    if (!mix_.targets.empty() && random_.OneIn(2)) {
        const auto& [tx, ty] = mix_.targets[random_.Below(static_cast<unsigned>(mix_.targets.size()))];
        x = tx;
        y = ty;
    } else if (random_.OneIn(2)) {
        // The right and bottom edges are left out: the defaults give x from 160 to 479. hotRight
        // must not be less than hotLeft, nor hotBottom than hotTop, or the cast makes a huge range
        // of the negative difference.
        x = mix_.hotLeft + static_cast<int>(random_.Below(static_cast<unsigned>(mix_.hotRight - mix_.hotLeft)));
        y = mix_.hotTop + static_cast<int>(random_.Below(static_cast<unsigned>(mix_.hotBottom - mix_.hotTop)));
    } else {
        x = static_cast<int>(random_.Below(static_cast<unsigned>(mix_.screenWidth)));
        y = static_cast<int>(random_.Below(static_cast<unsigned>(mix_.screenHeight)));
    }
}

StormEvent Storm::Next() {
    using Kind = StormEvent::Kind;
    StormEvent e;
    // The bounds are cumulative percentages: 30 keys, 15 texts, 15 moves, 10 clicks and so on. A
    // kind that is switched off falls through to the next branch that takes its roll: without
    // activations, 78 to 80 become system commands, or waits when those are off too.
    const unsigned roll = random_.Below(100);
    if (roll < 30) {
        e.kind = Kind::Key;
        e.name = RandomKey();
    } else if (roll < 45) {
        e.kind = Kind::Type;
        e.text = RandomText();
    } else if (roll < 60) {
        e.kind = Kind::Move;
        RandomPoint(e.x, e.y);
        // Half of the moves are small ones, some within the 3 pixels that a saver lets pass.
        if (random_.OneIn(2)) {
            // The step is -4 to 4 on each axis, held inside the screen: from x = 638, a step of 4
            // ends at 639.
            e.x = std::clamp(lastX_ + static_cast<int>(random_.Below(9)) - 4, 0, mix_.screenWidth - 1);
            e.y = std::clamp(lastY_ + static_cast<int>(random_.Below(9)) - 4, 0, mix_.screenHeight - 1);
        }
        lastX_ = e.x;
        lastY_ = e.y;
    } else if (roll < 70) {
        e.kind = Kind::Click;
        // Left comes up in five clicks of six: three quarters outright, and a third of the
        // remaining quarter.
        e.name = random_.OneIn(4) ? Pick(random_, kButtons) : "left";
        RandomPoint(e.x, e.y);
        lastX_ = e.x;
        lastY_ = e.y;
    } else if (roll < 74) {
        Toggle(heldButtons_, Pick(random_, kButtons), Kind::ButtonDown, Kind::ButtonUp, e);
    } else if (roll < 78) {
        Toggle(heldKeys_, Pick(random_, kModifiers), Kind::KeyDown, Kind::KeyUp, e);
    } else if (roll < 81 && mix_.activations) {
        e.kind = random_.OneIn(2) ? Kind::Deactivate : Kind::Activate;
    } else if (roll < 85 && mix_.systemCommands) {
        e.kind = Kind::SysCommand;
        e.name = Pick(random_, kSystemCommands);
    } else {
        e.kind = Kind::Wait;
        // The 1 added makes longestWaitMs itself a possible wait.
        e.ms = static_cast<int>(random_.Below(static_cast<unsigned>(mix_.longestWaitMs) + 1));
    }
    return e;
}

std::vector<StormEvent> Storm::LetGo() {
    std::vector<StormEvent> events;
    for (const std::string& key : heldKeys_)
        events.push_back({.kind = StormEvent::Kind::KeyUp, .name = key, .text = {}});
    for (const std::string& button : heldButtons_)
        events.push_back({.kind = StormEvent::Kind::ButtonUp, .name = button, .text = {}});
    // Forgetting what was held makes a second call return nothing, and lets Next begin again with
    // presses if the stream goes on.
    heldKeys_.clear();
    heldButtons_.clear();
    return events;
}

std::string ScriptLine(const StormEvent& e) {
    using Kind = StormEvent::Kind;
    switch (e.kind) {
        case Kind::Key: return "key " + e.name;
        case Kind::KeyDown: return "keydown " + e.name;
        case Kind::KeyUp: return "keyup " + e.name;
        // The text goes in unescaped and runs to the end of the line, so the character tables must
        // not gain a line break.
        case Kind::Type: return "type " + e.text;
        case Kind::Move: return "move " + std::to_string(e.x) + " " + std::to_string(e.y);
        case Kind::Click: return "click " + e.name + " " + std::to_string(e.x) + " " + std::to_string(e.y);
        case Kind::ButtonDown: return "down " + e.name;
        case Kind::ButtonUp: return "up " + e.name;
        case Kind::Deactivate: return "deactivate";
        case Kind::Activate: return "activate";
        case Kind::SysCommand: return "syscommand " + e.name;
        case Kind::Wait: return "wait " + std::to_string(e.ms);
    }
    return "";
}

}  // namespace support
