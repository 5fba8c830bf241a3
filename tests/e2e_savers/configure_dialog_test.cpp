// TOVARA's and KUNURA's configuration dialogs as the user meets them: `tovara /c` and `kunura /c` on the
// headless display, driven through the dialogs' shortcuts, checked through the window dump and the
// control.ini that the run leaves. Profile texts are code page 932, as the file holds them; the dump's and
// the script's texts are UTF-8 (u8"").
#include <w16/w16.h>

#include <string>
#include <vector>

#include "configure_run.h"
#include "programs.h"
#include "saver_test.h"

namespace e2e {
namespace {

using support::ConfigureRun;
using support::Json;
using support::U8;
using support::WindowDump;

using Saver = support::Program;
using support::kKunura;
using support::kTovara;
const auto& kSavers = support::kPrograms;

// TOVARA's dialog has the message; KUNURA's has the figure count.
bool IsTovara(const Saver& saver) { return std::string_view(saver.name) == "tovara"; }

ConfigureRun Configure(const Saver& saver, const std::string& script, const std::optional<std::string>& profile = {},
                       const std::vector<std::string>& environment = {}) {
    return support::RunConfigure(saver.path, script, profile, environment);
}

const Json& Control(const WindowDump& dump, const Saver& saver, int id) {
    static const Json none;
    const Json* control = dump.Control(U8(saver.caption), id);
    return control ? *control : none;
}

std::optional<std::string> Stored(const ConfigureRun& run, const Saver& saver, const std::string& key) {
    return support::ProfileValue(run.profile, saver.section, key);
}

// With no section the dialog shows the defaults with the focus in the first field and the password button
// greyed; icon 100 stands at its top left. OK then writes every key in the profile's order, and the run ends
// with 1.
TEST(ConfigureDialog, ShowsTheDefaultsAndOkWritesEveryKeyInOrder) {
    for (const Saver& saver : kSavers) {
        SCOPED_TRACE(saver.name);
        const ConfigureRun run = Configure(saver, "windows @open.json\nkey RETURN\n");
        EXPECT_EQ(run.outcome.exitCode, 1) << run.Describe();
        const WindowDump& open = run.Dump("open.json");
        const Json* dialog = open.Window(U8(saver.caption));
        ASSERT_NE(dialog, nullptr) << run.Describe();
        EXPECT_EQ((*dialog)["defaultId"].Int(), IDOK);
        EXPECT_EQ(Control(open, saver, 101)["text"].text, "200");
        EXPECT_TRUE(Control(open, saver, 101)["focus"].boolean);
        EXPECT_EQ(Control(open, saver, 104)["text"].text, "3");
        EXPECT_EQ(Control(open, saver, 108)["check"].Int(), 0);
        EXPECT_FALSE(Control(open, saver, 109)["enabled"].boolean);
        if (IsTovara(saver)) {
            EXPECT_EQ(Control(open, saver, 1000)["check"].Int(), 0);
            EXPECT_EQ(Control(open, saver, 1001)["text"].text, U8(u8"祓いたまえ清めたまえ"));
        } else {
            EXPECT_EQ(Control(open, saver, 103)["text"].text, "15");
        }
        const Json* icon = open.Icon(*dialog);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ((*icon)["text"].text, "#100");
        // 7, 4 in dialog units of 2 x 2 pixels from the client area's corner.
        EXPECT_EQ((*icon)["rect"].items[0].Int(), (*dialog)["client"].items[0].Int() + 14);
        EXPECT_EQ((*icon)["rect"].items[1].Int(), (*dialog)["client"].items[1].Int() + 8);

        const std::string section = IsTovara(saver)
                                        ? "[ScreenSaver.Tovara]\nスピード=200\nx速度=3\n伝言機能=0\n伝言文="
                                          "祓いたまえ清めたまえ\nPWProtected=0\n"
                                        : "[ScreenSaver.Kunura]\nスピード=200\ny速度=3\nあたまかず=15\nPWProtected=0\n";
        EXPECT_EQ(run.profile, section);
    }
}

// OK writes into a file of the user's own: the keys that are there are replaced where they stand, the new
// ones follow them in order, and every other byte (comments, other sections, line ends) stays.
TEST(ConfigureDialog, OkKeepsEveryOtherByteOfAnExistingFile) {
    const std::string before =
        "; my settings\r\n[Other]\r\na=1\r\n\r\n[ScreenSaver.Tovara]\r\nPWProtected=1\r\nextra=keep\r\n"
        "\r\n[ScreenSaver.Kunura]\r\nあたまかず=7\r\n\r\n[Last]\r\nz=9\r\n";
    struct Case {
        const Saver* saver;
        std::string after;
    };
    const Case cases[] = {
        {&kTovara,
         "; my settings\r\n[Other]\r\na=1\r\n\r\n[ScreenSaver.Tovara]\r\nPWProtected=1\r\nextra=keep\r\n"
         "スピード=200\r\nx速度=3\r\n伝言機能=0\r\n伝言文=祓いたまえ清めたまえ\r\n"
         "\r\n[ScreenSaver.Kunura]\r\nあたまかず=7\r\n\r\n[Last]\r\nz=9\r\n"},
        {&kKunura,
         "; my settings\r\n[Other]\r\na=1\r\n\r\n[ScreenSaver.Tovara]\r\nPWProtected=1\r\nextra=keep\r\n"
         "\r\n[ScreenSaver.Kunura]\r\nあたまかず=7\r\nスピード=200\r\ny速度=3\r\nPWProtected=0\r\n"
         "\r\n[Last]\r\nz=9\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saver->name);
        const ConfigureRun run = Configure(*c.saver, "key RETURN\n", before);
        EXPECT_EQ(run.outcome.exitCode, 1) << run.Describe();
        EXPECT_EQ(run.profile, c.after);
    }
}

// Numbers as typed: a signed step, a text that is no number, the count brought into 3 to 20 (one that the
// profile holds out of range shows as it is until OK stores it in range); the next opening shows what was
// stored, a step of 65533 as -3.
TEST(ConfigureDialog, NumbersAreStoredAsTheirSixteenBitsAndShownAgainNextTime) {
    struct Case {
        const Saver* saver;
        std::string profile;  // the saver's section; empty: no file
        const char* field;    // the field's shortcut letter; null: nothing typed
        const char* typed;    // what replaces the field's text ("" empties it)
        int id;
        const char* shownFirst;  // the field's text as the dialog opens
        const char* key;
        const char* stored;
        const char* shownNext;  // the field's text at the next opening
    };
    const Case cases[] = {
        {&kTovara, "", "V", "-3", 104, "3", "x速度", "65533", "-3"},
        {&kTovara, "", "T", "abc", 101, "200", "スピード", "0", "0"},
        {&kTovara, Profile("ScreenSaver.Tovara", {"x速度=65533"}), nullptr, "", 104, "-3", "x速度", "65533", "-3"},
        {&kKunura, "", "V", "-3", 104, "3", "y速度", "65533", "-3"},
        {&kKunura, "", "A", "2", 103, "15", "あたまかず", "3", "3"},
        {&kKunura, "", "A", "25", 103, "15", "あたまかず", "20", "20"},
        {&kKunura, "", "A", "", 103, "15", "あたまかず", "3", "3"},
        {&kKunura, "", "A", "x", 103, "15", "あたまかず", "3", "3"},
        {&kKunura, Profile("ScreenSaver.Kunura", {"あたまかず=50"}), nullptr, "", 103, "50", "あたまかず", "20", "20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.saver->name) + " field " + std::to_string(c.id) + " \"" + c.typed + "\"");
        std::string script = "windows @open.json\n";
        if (c.field) {
            script += std::string("key alt+") + c.field + "\n";
            script += *c.typed ? std::string("type ") + c.typed + "\n" : "key BACK\n";
        }
        script += "key RETURN\n";
        const ConfigureRun first =
            Configure(*c.saver, script, c.profile.empty() ? std::nullopt : std::optional<std::string>(c.profile));
        EXPECT_EQ(first.outcome.exitCode, 1) << first.Describe();
        EXPECT_EQ(Control(first.Dump("open.json"), *c.saver, c.id)["text"].text, c.shownFirst);
        EXPECT_EQ(Stored(first, *c.saver, c.key), c.stored);

        const ConfigureRun next = Configure(*c.saver, "windows @open.json\nkey ESCAPE\n", first.profile);
        EXPECT_EQ(Control(next.Dump("open.json"), *c.saver, c.id)["text"].text, c.shownNext);
        EXPECT_EQ(next.profile, first.profile);
    }
}

// A message longer than 79 bytes keeps as many whole characters as fit: forty double-byte characters (80
// bytes) store as 39, where a cut at 79 bytes would keep half of the last.
TEST(ConfigureDialog, ALongMessageIsCutToWholeCharacters) {
    std::string forty, thirtyNine;
    for (int i = 0; i < 40; ++i) forty += U8(u8"清");
    for (int i = 0; i < 39; ++i) thirtyNine += "清";
    struct Case {
        std::string typed;   // UTF-8
        std::string stored;  // code page 932
    };
    const Case cases[] = {
        {forty, thirtyNine},
        // Appended, not joined to a literal: GCC 12 reports a false overlap in a release build of the join.
        {std::string("a").append(forty, 3), std::string("a").append(thirtyNine)},  // exactly 79 bytes: all of it
        {std::string("ab").append(forty, 3), std::string("ab").append(thirtyNine, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const ConfigureRun run = Configure(kTovara, "key alt+D\nkey TAB\ntype " + c.typed + "\nkey RETURN\n");
        EXPECT_EQ(run.outcome.exitCode, 1) << run.Describe();
        EXPECT_EQ(Stored(run, kTovara, "伝言文"), c.stored);
        EXPECT_EQ(Stored(run, kTovara, "伝言機能"), "1");
    }
}

// Cancel, Esc, the system menu's Close or the desktop's end leave the file as it was, or leave none, whatever
// was changed.
TEST(ConfigureDialog, CancelStoresNothing) {
    const std::string mine = "[Other]\r\na=1\r\n";
    for (const Saver& saver : kSavers) {
        for (const char* close : {"key ESCAPE", "key alt+F4", "syscommand CLOSE", "quit"}) {
            for (const std::optional<std::string>& profile : {std::optional<std::string>(), std::optional(mine)}) {
                SCOPED_TRACE(std::string(saver.name) + " " + close + (profile ? " with a file" : " without a file"));
                const ConfigureRun run = Configure(
                    saver, std::string("key alt+T\ntype 999\nkey alt+V\ntype 9\nkey alt+R\n") + close + "\n", profile);
                EXPECT_EQ(run.outcome.exitCode, 1) << run.Describe();
                EXPECT_EQ(run.profile, profile);
            }
        }
    }
}

// Check box 108 frees button 109 and greys it again; the flag reaches the profile only through OK.
TEST(ConfigureDialog, CheckBox108FreesButton109AndIsStoredOnlyOnOk) {
    for (const Saver& saver : kSavers) {
        SCOPED_TRACE(saver.name);
        const ConfigureRun cancelled = Configure(
            saver,
            "key alt+R\nwindows @on.json\nkey alt+R\nwindows @off.json\nkey alt+R\nwindows @again.json\nkey ESCAPE\n");
        EXPECT_EQ(cancelled.outcome.exitCode, 1) << cancelled.Describe();
        struct Look {
            const char* dump;
            int check;
            bool usable;
        };
        for (const Look& look : {Look{"on.json", 1, true}, Look{"off.json", 0, false}, Look{"again.json", 1, true}}) {
            SCOPED_TRACE(look.dump);
            EXPECT_EQ(Control(cancelled.Dump(look.dump), saver, 108)["check"].Int(), look.check);
            EXPECT_EQ(Control(cancelled.Dump(look.dump), saver, 109)["enabled"].boolean, look.usable);
        }
        EXPECT_EQ(cancelled.profile, std::nullopt);

        const ConfigureRun stored = Configure(saver, "key alt+R\nkey alt+R\nkey alt+R\nkey RETURN\n");
        EXPECT_EQ(Stored(stored, saver, "PWProtected"), "1");
        // A protected saver's dialog opens with the box marked and the button usable; unmarking stores 0.
        const ConfigureRun opened = Configure(saver, "windows @open.json\nkey alt+R\nkey RETURN\n", stored.profile);
        EXPECT_EQ(Control(opened.Dump("open.json"), saver, 108)["check"].Int(), 1);
        EXPECT_TRUE(Control(opened.Dump("open.json"), saver, 109)["enabled"].boolean);
        EXPECT_EQ(Stored(opened, saver, "PWProtected"), "0");
    }
}

// A flag stored as a number other than 0 or 1 (by hand, or by another program) protects the saver and shows
// marked. A click clears the box as it clears any marked box, and OK stores what the box then shows; without a
// click the number stays as it was read.
TEST(ConfigureDialog, AFlagOtherThanZeroOrOneShowsMarkedAndOneClickClearsIt) {
    struct Case {
        const char* stored;
        int clicks;
        int check;         // the box after the clicks
        const char* kept;  // what OK stores
    };
    const Case cases[] = {
        {"2", 0, 1, "2"}, {"2", 1, 0, "0"}, {"2", 2, 1, "1"}, {"65535", 1, 0, "0"}, {"65535", 3, 0, "0"},
    };
    for (const Saver& saver : kSavers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(saver.name) + ": PWProtected=" + c.stored + ", " + std::to_string(c.clicks) +
                         " clicks");
            std::string script;
            for (int i = 0; i < c.clicks; ++i) script += "key alt+R\n";
            const ConfigureRun run = Configure(saver, script + "windows @after.json\nkey RETURN\n",
                                               Profile(saver.section, {std::string("PWProtected=") + c.stored}));
            EXPECT_EQ(run.outcome.exitCode, 1) << run.Describe();
            EXPECT_EQ(Control(run.Dump("after.json"), saver, 108)["check"].Int(), c.check);
            EXPECT_EQ(Control(run.Dump("after.json"), saver, 109)["enabled"].boolean, c.check == 1);
            EXPECT_EQ(Stored(run, saver, "PWProtected"), c.kept);
        }
    }
}

// Back from the change-password dialog, the focus is on OK, whichever control had it before.
TEST(ConfigureDialog, TheFocusIsOnOkAfterTheChangePasswordDialog) {
    for (const Saver& saver : kSavers) {
        SCOPED_TRACE(saver.name);
        const ConfigureRun run =
            Configure(saver, "key alt+S\nwindows @password.json\nkey ESCAPE\nwindows @back.json\nkey ESCAPE\n",
                      Profile(saver.section, {"PWProtected=1"}));
        EXPECT_EQ(run.outcome.exitCode, 1) << run.Describe();
        const Json* front = run.Dump("password.json").Front();
        ASSERT_NE(front, nullptr);
        EXPECT_EQ((*front)["text"].text, U8(u8"パスワードの設定"));
        EXPECT_EQ((*front)["owner"].Int(), (*run.Dump("password.json").Window(U8(saver.caption)))["handle"].Int());
        EXPECT_TRUE(Control(run.Dump("back.json"), saver, IDOK)["focus"].boolean);
        EXPECT_EQ(run.Dump("back.json").Window(U8(u8"パスワードの設定")), nullptr);
    }
}

// F1 anywhere in the dialog shows the placeholder box, captioned with the saver's title and without an
// icon; once it is closed the dialog is as it was, and nothing is stored.
TEST(ConfigureDialog, F1ShowsThePlaceholderBoxAndChangesNothing) {
    for (const Saver& saver : kSavers) {
        SCOPED_TRACE(saver.name);
        // From the first field, Tab goes to OK past the other number fields.
        const std::string toOk = IsTovara(saver) ? "key TAB\nkey TAB\n" : "key TAB\nkey TAB\nkey TAB\n";
        const ConfigureRun run = Configure(saver,
                                           "key alt+T\ntype 300\nkey F1\nwindows @field.json\nkey RETURN\n"
                                           "windows @after.json\n" +
                                               toOk + "key F1\nwindows @button.json\nkey SPACE\nkey ESCAPE\n");
        EXPECT_EQ(run.outcome.exitCode, 1) << run.Describe();
        const support::Box placeholder = {
            U8(saver.title), {U8(u8"WinHelp()呼び出しをここに挿入してください。")}, false};
        EXPECT_EQ(support::FrontBox(run.Dump("field.json")), placeholder);
        EXPECT_EQ(support::FrontBox(run.Dump("button.json")), placeholder);
        const WindowDump& after = run.Dump("after.json");
        EXPECT_EQ(after.Window(U8(saver.title)), nullptr);
        EXPECT_EQ(Control(after, saver, 101)["text"].text, "300");
        EXPECT_TRUE(Control(after, saver, 101)["focus"].boolean);
        EXPECT_EQ(run.profile, std::nullopt);
    }
}

// Settings that the profile does not take are said in a stop box captioned as the dialog, which then stays
// open with what was typed; another OK tries again, and a cancel still ends the run. The file keeps its
// bytes throughout.
TEST(ConfigureDialog, SettingsThatCannotBeStoredAreSaidAndTheDialogStaysOpen) {
    for (const Saver& saver : kSavers) {
        SCOPED_TRACE(saver.name);
        const std::string mine = Profile(saver.section, {"スピード=100"});
        const ConfigureRun run = Configure(saver,
                                           "key alt+T\ntype 300\nkey RETURN\nwindows @box.json\nkey RETURN\n"
                                           "windows @kept.json\nkey RETURN\nwindows @again.json\nkey RETURN\n"
                                           "key ESCAPE\n",
                                           mine, {"W16_FAIL=WritePrivateProfileString:control.ini"});
        EXPECT_EQ(run.outcome.exitCode, 1) << run.Describe();
        EXPECT_EQ(run.profile, mine);
        const support::Box notStored = {
            U8(saver.caption),
            {U8(u8"設定を保存できませんでした。\n\ncontrol.ini に書き込めるかどうか確かめて、やり直してください。")},
            true};
        EXPECT_EQ(support::FrontBox(run.Dump("box.json")), notStored);
        EXPECT_EQ(support::FrontBox(run.Dump("again.json")), notStored);
        const Json* dialog = run.Dump("kept.json").Front();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ((*dialog)["text"].text, U8(saver.caption));
        EXPECT_EQ(Control(run.Dump("kept.json"), saver, 101)["text"].text, "300");

        // Each OK ended at its first write that failed, the first of the keys, and the line that says so
        // names it in UTF-8.
        std::string tried;
        const std::string said = std::string("cannot write [") + saver.section + "] ";
        for (size_t at = run.outcome.errors.find(said); at != std::string::npos;
             at = run.outcome.errors.find(said, at + 1)) {
            const size_t key = at + said.size();
            tried += run.outcome.errors.substr(key, run.outcome.errors.find(" to ", key) - key) + ",";
        }
        EXPECT_EQ(tried, U8(u8"スピード,スピード,"));
    }
}

}  // namespace
}  // namespace e2e
