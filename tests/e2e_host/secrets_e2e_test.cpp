// The password a user types into the unlock prompt, right or wrong, and the encoded form stored for it,
// appear nowhere but in control.ini: not in a window dump taken while it is being typed, not on stderr, not
// in the pen services' log, not in any file the run leaves beside control.ini; and the saver, which only
// reads, leaves control.ini as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host_run.h"
#include "protected_profile.h"

namespace {

using e2e::Describe;
using e2e::Program;
using support::HeadlessRun;
using support::Outcome;

constexpr char kWrong[] = "wrongword";
// The middle of the stored value of kStoredPassword (support::ProtectedProfile), the part that reads as
// ASCII in code page 932 and UTF-8 alike.
constexpr char kStoredMiddle[] = "AYXSOR";

TEST(Secrets, TypedPasswordsAndTheStoredOneStayOutOfEveryOtherFileAndStream) {
    for (const Program& program : e2e::kPrograms) {
        SCOPED_TRACE(program.name);
        HeadlessRun run;
        const std::string profile = support::ProtectedProfile(program.section);
        run.Folder().SetProfile(profile);
        const std::string script = std::string("key A\ntype ") + kWrong + "\nwindows @typing-wrong.json\nkey RETURN\n" +
                                   "windows @notice.json\nkey RETURN\nkey B\ntype " + support::kStoredPassword +
                                   "\nwindows @typing-right.json\ncapture @typing-right.bmp\nkey RETURN\n";
        const Outcome outcome = run.Run(program.path, {"/s"}, script, {"W16_PEN_LOG=@pen.log"});
        ASSERT_EQ(outcome.exitCode, 0) << Describe(outcome);
        // The dumps were taken with the text in the field, which shows a star a character.
        EXPECT_NE(run.Read("typing-right.json").find("\"text\": \"********\""), std::string::npos);
        EXPECT_NE(run.Read("typing-wrong.json").find("\"text\": \"*********\""), std::string::npos);

        std::string upperWrong = kWrong, upperRight = support::kStoredPassword;
        for (std::string* text : {&upperWrong, &upperRight})
            for (char& c : *text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        const std::vector<std::string> secrets{kWrong, support::kStoredPassword, upperWrong, upperRight, kStoredMiddle};
        for (const std::string& secret : secrets) {
            SCOPED_TRACE(secret);
            EXPECT_EQ(outcome.errors.find(secret), std::string::npos) << "on stderr";
            for (const auto& entry : std::filesystem::directory_iterator(run.Folder().Path())) {
                const std::string name = entry.path().filename().string();
                // The script holds what it types: it is the test's input, not the program's output.
                if (name == "control.ini" || name == "run.script") continue;
                EXPECT_EQ(run.Read(name).find(secret), std::string::npos) << "in " << name;
            }
        }
        EXPECT_EQ(run.Folder().Profile(), profile);
    }
}

}  // namespace
