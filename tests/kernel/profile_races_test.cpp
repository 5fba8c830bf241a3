// Stores while a rival changes the settings folder under them: the folder's path pointed at another folder,
// and the name of a store's new file swapped for a link. A store goes through one open descriptor of the
// folder, so each store reads, writes and renames in one folder, whatever the path leads to meanwhile; in a
// folder that others may write to, no link is followed and no link is renamed into control.ini's place; and
// no new file outlives its store. The rival runs a seeded pattern of pauses; the stores are a bounded loop.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <w16/w16.h>

#include "settings_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kStores = 200;
constexpr unsigned kSeed = 18;

// A rival thread that runs `step` until it is stopped, spinning a seeded number of rounds between steps.
class Rival {
public:
    template <typename Step>
    explicit Rival(Step step)
        : thread_([this, step] {
              std::mt19937 random(kSeed);
              while (!stop_.load()) {
                  step();
                  for (unsigned spin = random() % 2000; spin > 0 && !stop_.load(); --spin) {
                  }
              }
          }) {}
    ~Rival() { Stop(); }
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

const std::vector<std::string> kOnlyTheFileAndItsLock = {"control.ini", "control.ini.lock"};

// W16_WINDIR is a link that the rival points at one folder and then the other. Each store stays in one of
// them: both folders keep their own section, neither takes the other's, and no new file is left in either.
TEST(ProfileRaces, AFolderLinkPointedElsewhereMidStoreMixesNoTwoFolders) {
    support::SettingsFolder root{support::SettingsFolder::For::ThisProcess};
    for (const char* name : {"a", "b"}) {
        fs::create_directory(root.PathOf(name));
        root.Write(std::string(name) + "/control.ini", std::string("[") + name + "]\r\nmark=" + name + "\r\n");
    }
    fs::create_directory_symlink("a", root.PathOf("current"));
    ::setenv("W16_WINDIR", root.PathOf("current").c_str(), 1);
    int stored = 0;
    {
        bool toA = false;
        const std::string next = root.PathOf("next");
        const std::string current = root.PathOf("current");
        Rival rival([&] {
            ::symlink(toA ? "a" : "b", next.c_str());
            ::rename(next.c_str(), current.c_str());
            toA = !toA;
        });
        for (int i = 0; i < kStores; ++i)
            stored += WritePrivateProfileString("own", "n", std::to_string(i).c_str(), "control.ini") ? 1 : 0;
    }
    EXPECT_EQ(stored, kStores);
    for (const char* name : {"a", "b"}) {
        SCOPED_TRACE(name);
        const std::string other = name[0] == 'a' ? "b" : "a";
        const std::string bytes = root.Read(std::string(name) + "/control.ini").value_or("");
        EXPECT_EQ(bytes.rfind(std::string("[") + name + "]\r\nmark=" + name + "\r\n", 0), 0u) << bytes;
        EXPECT_EQ(bytes.find("mark=" + other), std::string::npos) << bytes;
        EXPECT_EQ(NamesIn(root.PathOf(name)), kOnlyTheFileAndItsLock);
    }
}

// In a folder that everyone may write to, the rival swaps each new file it sees for a link to a file of its
// choice (the two names exchanged at once, as a rename can), and then removes what it took. The linked file
// is never written, and nothing is left in the folder but control.ini and its lock. (With the folder's path
// and an unchecked rename, a swapped link took control.ini's place and the next store wrote into the file it
// named.)
TEST(ProfileRaces, ANewFileSwappedForALinkIsNeitherRenamedIntoPlaceNorWrittenThrough) {
    support::SettingsFolder root{support::SettingsFolder::For::ThisProcess};
    const std::string victim = root.PathOf("victim");
    root.Write("victim", "the rival's choice\n");
    fs::create_directory(root.PathOf("shared"));
    ::chmod(root.PathOf("shared").c_str(), 0777);
    root.Write("shared/control.ini", "[s]\r\nk=0\r\n");
    ::setenv("W16_WINDIR", root.PathOf("shared").c_str(), 1);
    const int folder = ::open(root.PathOf("shared").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    std::atomic<int> swapped = 0;
    int stored = 0;
    {
        Rival rival([&] {
            for (const std::string& name : NamesIn(root.PathOf("shared"))) {
                if (name.rfind(".control.ini.", 0) != 0) continue;
                ::symlinkat(victim.c_str(), folder, "rival");
                if (::renameat2(folder, "rival", folder, name.c_str(), RENAME_EXCHANGE) == 0) ++swapped;
                ::unlinkat(folder, "rival", 0);
            }
        });
        for (int i = 0; i < kStores; ++i)
            stored += WritePrivateProfileString("s", "k", std::to_string(i).c_str(), "control.ini") ? 1 : 0;
    }
    ::close(folder);
    EXPECT_EQ(root.Read("victim"), "the rival's choice\n");
    EXPECT_EQ(NamesIn(root.PathOf("shared")), kOnlyTheFileAndItsLock);
    EXPECT_GT(swapped, 0) << "the rival never met a store's new file";
    // Most stores met a swapped file, said so and changed nothing. One whose file was swapped in the moment
    // between its last look and its rename can have put the link in control.ini's place, as the rival could
    // have done itself: a store then refuses the link, and no read follows it.
    if (fs::is_symlink(root.PathOf("shared/control.ini"))) {
        EXPECT_FALSE(WritePrivateProfileString("s", "k", "again", "control.ini"));
        EXPECT_EQ(root.Read("victim"), "the rival's choice\n");
    } else {
        EXPECT_GT(stored, 0);
        EXPECT_TRUE(WritePrivateProfileString("s", "k", "again", "control.ini"));
    }
}

}  // namespace
