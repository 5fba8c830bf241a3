// One saver per program and desktop: the runtime folder that holds the locks and the folders it refuses, the
// lock as another process sees it, and its file gone once its program ends.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "headless_run.h"
#include "process.h"
#include "w16/kernel/instance_lock.h"

namespace fs = std::filesystem;

namespace {

class InstanceLock : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "w16-runtime-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (runtime) saved_ = runtime;
        ::setenv("XDG_RUNTIME_DIR", (root_ + "/run").c_str(), 1);
        fs::create_directory(root_ + "/run");
    }
    void TearDown() override {
        if (saved_.empty()) {
            ::unsetenv("XDG_RUNTIME_DIR");
        } else {
            ::setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
        }
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    std::string Own() const { return root_ + "/shared/w16-" + std::to_string(getuid()); }
    // `check` in a process of its own: its answer.
    static bool InAnotherProcess(const std::function<bool()>& check) {
        const pid_t child = fork();
        if (child == 0) _exit(check() ? 1 : 0);
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 1;
    }
    std::string root_;
    std::string saved_;
};

TEST_F(InstanceLock, TheRuntimeFolderIsUsedOnlyWhenItIsTheUsersAlone) {
    fs::create_directories(root_ + "/shared");
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;  // makes XDG_RUNTIME_DIR what the case says
        bool used;
    };
    const Case cases[] = {
        {"a private folder", [](const std::string&) {}, true},
        {"open to the group's writes", [](const std::string& p) { ::chmod(p.c_str(), 0770); }, false},
        {"open to everyone's writes", [](const std::string& p) { ::chmod(p.c_str(), 0777); }, false},
        {"readable by others", [](const std::string& p) { ::chmod(p.c_str(), 0755); }, true},
        {"a symbolic link to a private folder",
         [this](const std::string& p) {
             fs::remove(p);
             fs::create_directory(root_ + "/elsewhere");
             fs::create_directory_symlink(root_ + "/elsewhere", p);
         },
         false},
        {"a file",
         [](const std::string& p) {
             fs::remove(p);
             std::FILE* f = std::fopen(p.c_str(), "w");
             std::fclose(f);
         },
         false},
        {"missing", [](const std::string& p) { fs::remove(p); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string runtime = root_ + "/run";
        std::error_code ignored;
        fs::remove_all(runtime, ignored);
        fs::remove_all(root_ + "/elsewhere", ignored);
        fs::create_directory(runtime);
        ::chmod(runtime.c_str(), 0700);
        c.make(runtime);
        std::string problem;
        const std::string folder = w16::RuntimeFolder(&problem, root_ + "/shared");
        // One that is refused leaves the user's own folder in the shared one, made private.
        EXPECT_EQ(folder, c.used ? runtime : Own()) << problem;
        if (!c.used) {
            struct stat st {};
            ASSERT_EQ(::lstat(Own().c_str(), &st), 0);
            EXPECT_TRUE(S_ISDIR(st.st_mode));
            EXPECT_EQ(st.st_mode & 0777, 0700u);
        }
    }
}

TEST_F(InstanceLock, AnUnfitFolderInTheSharedOneIsRefusedWithItsReason) {
    ::unsetenv("XDG_RUNTIME_DIR");
    fs::create_directories(root_ + "/shared");
    fs::create_directory(root_ + "/planted");
    fs::create_directory_symlink(root_ + "/planted", Own());
    std::string problem;
    EXPECT_EQ(w16::RuntimeFolder(&problem, root_ + "/shared"), "");
    EXPECT_EQ(problem, Own() + " is a symbolic link");
    fs::remove(Own());
    fs::create_directory(Own());
    ::chmod(Own().c_str(), 0777);
    EXPECT_EQ(w16::RuntimeFolder(&problem, root_ + "/shared"), "");
    EXPECT_EQ(problem, Own() + " may be written by other users");
    if (getuid() == 0) {
        // Another user's folder, made before this user's first start.
        ::chmod(Own().c_str(), 0700);
        ASSERT_EQ(::chown(Own().c_str(), 65534, 65534), 0);
        EXPECT_EQ(w16::RuntimeFolder(&problem, root_ + "/shared"), "");
        EXPECT_EQ(problem, Own() + " belongs to another user");
    }
}

// What another user could plant: the runtime folder made theirs (only root can make one so here), a link
// where the lock file goes (it is never followed, so the file it names is neither made nor locked), and a
// umask that would open the folder the program makes (which is private whatever the umask).
TEST_F(InstanceLock, WhatAnotherUserCouldPlantIsRefused) {
    fs::create_directories(root_ + "/shared");
    if (getuid() == 0) {
        ASSERT_EQ(::chown((root_ + "/run").c_str(), 65534, 65534), 0);
        std::string problem;
        EXPECT_EQ(w16::RuntimeFolder(&problem, root_ + "/shared"), Own()) << problem;
        ASSERT_EQ(::chown((root_ + "/run").c_str(), 0, 0), 0);
    }

    const std::string target = root_ + "/victim";
    fs::create_symlink(target, root_ + "/run/TOVARA@x11::9.0.lock");
    EXPECT_FALSE(w16::AnotherInstanceRuns("TOVARA", "x11::9.0"));
    EXPECT_FALSE(fs::exists(target)) << "the link was followed";
    EXPECT_FALSE(InAnotherProcess([] { return w16::AnotherInstanceRuns("TOVARA", "x11::9.0"); }));

    ::unsetenv("XDG_RUNTIME_DIR");
    const mode_t saved = ::umask(0);
    const std::string folder = w16::RuntimeFolder(nullptr, root_ + "/shared");
    ::umask(saved);
    ASSERT_EQ(folder, Own());
    struct stat st {};
    ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
}

TEST_F(InstanceLock, ASecondStartOnTheSameDesktopFindsTheFirst) {
    EXPECT_FALSE(w16::AnotherInstanceRuns("TOVARA", "x11::7.0"));
    EXPECT_TRUE(InAnotherProcess([] { return w16::AnotherInstanceRuns("TOVARA", "x11::7.0"); }));
    // Another desktop (a second monitor's window, another X session) or another program: no one there.
    for (const auto& [module, desktop] : {std::pair{"TOVARA", "x11::7.0/0x400008"},
                                          {"TOVARA", "x11::8.0"},
                                          {"KUNURA", "x11::7.0"},
                                          {"TOVARA", "headless"}}) {
        EXPECT_FALSE(InAnotherProcess([&] { return w16::AnotherInstanceRuns(module, desktop); }))
            << module << " on " << desktop;
    }
    // Names that differ only where a file name could not hold them keep their locks apart.
    EXPECT_FALSE(w16::AnotherInstanceRuns("TOVARA", "wayland:/run/a/b"));
    EXPECT_FALSE(InAnotherProcess([] { return w16::AnotherInstanceRuns("TOVARA", "wayland:/run/a%2Fb"); }));
    EXPECT_TRUE(InAnotherProcess([] { return w16::AnotherInstanceRuns("TOVARA", "wayland:/run/a/b"); }));
    // The lock files are in the runtime folder, and nowhere else.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(root_ + "/run")) {
        EXPECT_EQ(entry.path().extension(), ".lock");
        ++files;
    }
    EXPECT_EQ(files, 7);
}

// A lock file goes when the program that held it ends, so that the files of desktops long gone do not pile
// up; while it runs, a second start finds it.
TEST_F(InstanceLock, TheLockFileGoesWhenItsProgramEnds) {
    const std::string witness = root_ + "/witness";
    support::Process first({KERNEL_HELPER_PATH, "instance", "x11::5.0", witness}, {});
    EXPECT_EQ(first.WaitExit(support::HeadlessRun::kTimeAllowedMs), 1);
    EXPECT_TRUE(fs::is_empty(root_ + "/run"));
    EXPECT_FALSE(w16::AnotherInstanceRuns("HELPER", "x11::5.0"));
    support::Process second({KERNEL_HELPER_PATH, "instance", "x11::5.0", witness}, {});
    EXPECT_EQ(second.WaitExit(support::HeadlessRun::kTimeAllowedMs), 0) << "a second start found no one";
    w16::ReleaseInstanceLock();
    EXPECT_TRUE(fs::is_empty(root_ + "/run"));
}

// Programs that start and end on one desktop all at once, round after round: a program that ends removes its
// file while it still holds the lock, and one that got the lock on a file already removed tries again, so that
// never two hold the desktop at one time (each holder also locks a witness file, which a second holder would
// find taken).
TEST_F(InstanceLock, ProgramsStartingAndEndingAtOnceNeverHoldOneDesktopTogether) {
    constexpr int kRounds = 40;
    constexpr int kAtOnce = 8;
    const std::string witness = root_ + "/witness";
    int held = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::unique_ptr<support::Process>> programs;
        for (int i = 0; i < kAtOnce; ++i)
            programs.push_back(std::make_unique<support::Process>(
                std::vector<std::string>{KERNEL_HELPER_PATH, "instance", "x11::6.0", witness}, support::Environment{}));
        for (auto& program : programs) {
            const int status = program->WaitExit(support::HeadlessRun::kTimeAllowedMs);
            ASSERT_TRUE(status == 0 || status == 1)
                << "round " << round << ": exit " << status << ", " << program->Errors();
            held += status;
        }
    }
    EXPECT_GE(held, kRounds);
    EXPECT_TRUE(fs::is_empty(root_ + "/run"));
}

}  // namespace
