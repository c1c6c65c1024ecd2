// SPDX-License-Identifier: ISC
// End-to-end: the built binary in a fresh folder, with exact standard output,
// standard error, exit status and what is left on disk.
#include "spawn.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

namespace {
// A filter that selects no test (one that names a renamed suite, say) fails
// the run: an empty run would pass, and check nothing.
struct NoneSelectedFails : testing::EmptyTestEventListener {
    // Called at the start of each iteration, when test_to_run_count counts only the tests that the
    // filter selected; zero means the run would check nothing.
    void OnTestIterationStart(const testing::UnitTest &unit, int /*iteration*/) override
    {
        if (unit.test_to_run_count() > 0)
            return;
        std::fputs("no test matches the filter\n", stderr);
        // std::exit ends the process before any test runs, and status 1 makes a test runner see a
        // failure rather than an empty pass.
        std::exit(1);
    }
};
// Registered before gtest_main's main runs, which a static object alone can
// do; a failed allocation there ends the process, as it should.
// NOLINTNEXTLINE(cert-err58-cpp)
const bool none_selected_fails = (testing::UnitTest::GetInstance()->listeners().Append(new NoneSelectedFails), true);
}  // namespace

// Every argument vector here is expected to print the usage text alone on standard output and exit
// 1, with nothing on standard error.
TEST(Binary, UsagePaths)
{
    TestDir dir;
    // run puts the binary's path in front as element 0, so each vector is what follows the program
    // name.
    for (const auto &args : std::vector<std::vector<std::string>>{{}, {"?"}, {"?", "a", "b"}, {"*"}, {"*.c", "x"}}) {
        const Result r = run(dir, fast_bin, args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, usage_text);
        EXPECT_EQ(r.err, "");
    }
    // An empty argument vector, as a launching program may pass it.
    const Result r = spawn(dir, {fast_bin, {}});
    // spawn is called directly, so argv has no element 0 at all, unlike run; with a wrapper set,
    // wrap turns this into the program name alone.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, usage_text);
    // entries counts only the folder's top level; zero shows that a usage run leaves no archive
    // behind.
    EXPECT_EQ(dir.entries(), 0U);
}

TEST(Binary, ArchiveRuns)
{
    // Each case has its arguments, the archive name expected on disk, the exact standard output
    // and the single byte the archive must hold.
    struct Case {
        std::vector<std::string> args;
        std::string archive, out;
        char byte;
    };
    // The archive name is the first argument plus ".vuv", even when that argument is empty or
    // "-h"; each later argument, whether missing, a folder or the archive itself, is announced by
    // name, printf-like text included.
    const std::vector<Case> cases = {
        {{"backup", "backup.vuv", "notes"}, "backup.vuv", creating("backup.vuv") + "\tAdding notes: vizido.\n", '\x65'},
        {{"backup", "./backup.vuv"}, "backup.vuv", creating("backup.vuv") + "\tAdding ./backup.vuv: vizido.\n", '\x65'},
        {{"-h"}, "-h.vuv", creating("-h.vuv"), '\xd8'},
        {{"", "", "%n%s"}, ".vuv", creating(".vuv") + "\tAdding : vizido.\n\tAdding %n%s: vizido.\n", '\xc9'},
        {{"\xff\xfe", "\x80"}, "\xff\xfe.vuv", creating("\xff\xfe.vuv") + "\tAdding \x80: vizido.\n", '\x65'},
        {{"backup", "nosuchfile", "/"},
         "backup.vuv",
         creating("backup.vuv") + "\tAdding nosuchfile: vizido.\n\tAdding /: vizido.\n",
         '\xc9'},
    };
    for (const auto &c : cases) {
        // A fresh folder per case, so listing sees only that run's archive.
        TestDir dir;
        const Result r = run(dir, fast_bin, c.args);
        // Streaming the archive name labels a failure with its case.
        EXPECT_EQ(r.status, 1) << c.archive;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
        // The folder must hold exactly one entry, the archive, and the archive exactly one byte.
        EXPECT_EQ(dir.listing(), (std::map<std::string, std::string>{{c.archive, std::string(1, c.byte)}}));
    }
}

TEST(Binary, HugeArguments)
{
    TestDir dir;
    std::vector<std::string> args = {"backup"};
    std::string expected = creating("backup.vuv");
    for (char c = 1; c < 9; c++) {
        // c * 31 gives bytes 31, 62, … 248 for c from 1 to 8, so each of the eight arguments is
        // one distinct byte repeated 65,536 times.
        args.push_back(std::string(65536, static_cast<char>(c * 31)));
        expected += "\tAdding " + args.back() + ": vizido.\n";
    }
    // The 10,000 repeats of the archive's own name add no line to the expected output.
    args.insert(args.end(), 10000, "backup.vuv");
    const Result r = run(dir, fast_bin, args);
    EXPECT_EQ(r.status, 1);
    // EXPECT_TRUE rather than EXPECT_EQ keeps a failure from printing over half a megabyte of
    // strings.
    EXPECT_TRUE(r.out == expected);
    // Only the size is checked: one byte, whatever its value.
    EXPECT_EQ(dir.read("backup.vuv").size(), 1U);
}

// Each row runs a copy of the fast binary with "RERER" as element 0 and compares exit status, both
// streams and the folder's listing exactly.
TEST(Binary, Faults)
{
    using Files = std::map<std::string, std::string>;
    // 300 bytes plus ".vuv" is one path component, longer than the file system accepts, so
    // creation is expected to fail with "File name too long".
    const std::string too_long(300, 'n');
    std::string deep;  // a path of about 3,000 bytes whose components all fit
    // Fourteen components of 200 letters, 'a' to 'n', each followed by '/', make 14 × 201 = 2,814
    // bytes.
    for (int i = 0; i < 14; i++)
        deep += std::string(200, static_cast<char>('a' + i)) + "/";
    // deep_left is the listing expected afterwards: each folder prefix of deep as "/", and the
    // archive at the bottom.
    Files deep_left;
    // Each '/' ends one prefix, and substr(0, end) leaves that slash off to match the names
    // lexically_relative gives; the first is 200 'a's.
    for (std::size_t end = deep.find('/'); end != std::string::npos; end = deep.find('/', end + 1))
        deep_left[deep.substr(0, end)] = "/";
    deep_left[deep + "x.vuv"] = "\xd8";

    // One file of 8,200 bytes of output: the first 4,096 are written, the
    // next block fails against the size limit, and nothing is left to flush.
    const std::string head = creating("backup.vuv") + "\tAdding ";
    // head plus block is 8,190 bytes and ": vizido.\n" adds 10, making 8,200; ulimit -f 8 allows 8
    // × 512 = 4,096.
    const std::string block(8192 - head.size() - 2, 'f');

    // The messages start with "RERER" because that is the element 0 the loop passes.
    const std::string no_entry = "RERER: cannot create missing/x.vuv: No such file or directory\n";
    const std::string no_space = "RERER: cannot write standard output: No space left on device\n";
    const std::string closed = "RERER: cannot write standard output: Bad file descriptor\n";
    const std::string one_file = creating("backup.vuv") + "\tAdding a: vizido.\n";
    struct Case {  // rows name only the fields they set
        std::string what;
        // When set, it prepares the folder before the run.
        std::function<void(const TestDir &)> setup{};
        std::vector<std::string> args;
        std::string before{}, redirect{};  // shell commands and redirections
        int status;
        std::string out{}, err{};
        // The expected listing; left empty when the folder should end empty.
        Files left{};
        // spawn drops to user and group 65534 only when the tests run as root; otherwise the run
        // keeps the tests' own user.
        bool as_nobody = false;
    };
    // The inner lambda copies the pointer, not the text, so TARGET must outlive the case table;
    // string literals do.
    const auto link = [](const char *target) {
        return [target](const TestDir &d) { std::filesystem::create_symlink(target, d.path / "backup.vuv"); };
    };
    const std::vector<Case> cases = {
        {.what = "folder missing",
         .args = {"missing/x", "a"},
         .status = 2,
         .out = creating("missing/x.vuv"),
         .err = no_entry},
        {.what = "both streams in one file",
         .args = {"missing/x"},
         .redirect = "2>&1",
         .status = 2,
         .out = creating("missing/x.vuv") + no_entry},
        {.what = "archive cannot be written",
         .setup = link("/dev/full"),
         .args = {"backup", "a"},
         .status = 2,
         .out = one_file,
         .err = "RERER: cannot write backup.vuv: No space left on device\n",
         .left = {{"backup.vuv", "-> /dev/full"}}},
        {.what = "archive is a link: its target is written",
         .setup =
             [](const TestDir &d) {
                 // The target has content first, so the case shows it replaced by the archive byte
                 // while the link itself stays a link.
                 std::ofstream(d.path / "kept") << "important";
                 // The relative target resolves inside the test folder.
                 std::filesystem::create_symlink("kept", d.path / "backup.vuv");
             },
         .args = {"backup"},
         .status = 1,
         .out = creating("backup.vuv"),
         .left = {{"backup.vuv", "-> kept"}, {"kept", "\xd8"}}},
        {.what = "archive is a dangling link: its target is made",
         .setup = link("made"),
         .args = {"backup"},
         .status = 1,
         .out = creating("backup.vuv"),
         .left = {{"backup.vuv", "-> made"}, {"made", "\xd8"}}},
        {.what = "output redirected into the archive",
         .args = {"backup", "a"},
         .redirect = ">backup.vuv",
         .status = 1,
         .left = {{"backup.vuv", one_file}}},
        {.what = "output fails during the run",
         .args = {"backup", block},
         .before = "trap '' XFSZ; ulimit -f 8;",  // 8 blocks of 512 bytes
         .status = 2,
         .out = (head + block + ": vizido.\n").substr(0, 4096),
         .err = "RERER: cannot write standard output: File too large\n",
         .left = {{"backup.vuv", "\x65"}}},
        {.what = "name is a folder",
         .setup = [](const TestDir &d) { std::filesystem::create_directory(d.path / "backup.vuv"); },
         .args = {"backup", "a"},
         .status = 2,
         .out = creating("backup.vuv"),
         .err = "RERER: cannot create backup.vuv: Is a directory\n",
         .left = {{"backup.vuv", "/"}}},
        {.what = "name too long",
         .args = {too_long, "a"},
         .status = 2,
         .out = creating(too_long + ".vuv"),
         .err = "RERER: cannot create " + too_long + ".vuv: File name too long\n"},
        {.what = "long name that fits",
         .setup = [&](const TestDir &d) { std::filesystem::create_directories(d.path / deep); },
         .args = {deep + "x"},
         .status = 1,
         .out = creating(deep + "x.vuv"),
         .left = deep_left},
        {.what = "archive truncated",
         .setup = [](const TestDir &d) { std::ofstream(d.path / "backup.vuv") << std::string(99999, 'x'); },
         .args = {"backup"},
         .status = 1,
         .out = creating("backup.vuv"),
         .left = {{"backup.vuv", "\xd8"}}},
        {.what = "output full",
         .args = {"backup", "a"},
         .redirect = ">/dev/full",
         .status = 2,
         .err = no_space,
         .left = {{"backup.vuv", "\x65"}}},
        {.what = "output closed", .args = {"backup", "a"}, .redirect = ">&-", .status = 2, .err = closed},
        {.what = "usage, output full", .args = {"?"}, .redirect = ">/dev/full", .status = 2, .err = no_space},
        {.what = "usage, output closed", .args = {"?"}, .redirect = ">&-", .status = 2, .err = closed},
        {.what = "error closed",
         .args = {"backup", "a"},
         .redirect = "2>&-",
         .status = 1,
         .out = one_file,
         .left = {{"backup.vuv", "\x65"}}},
        {.what = "error and input closed",
         .args = {"backup"},
         .redirect = "<&- 2>&-",
         .status = 1,
         .out = creating("backup.vuv"),
         .left = {{"backup.vuv", "\xd8"}}},
        {.what = "error closed, folder missing",
         .args = {"missing/x"},
         .redirect = "2>&-",
         .status = 2,
         .out = creating("missing/x.vuv")},
        {.what = "error closed, output full",
         .args = {"backup"},
         .redirect = ">/dev/full 2>&-",
         .status = 2,
         .left = {{"backup.vuv", "\xd8"}}},
        {.what = "read-only folder",
         .setup = [](const TestDir &d) { std::filesystem::permissions(d.path, std::filesystem::perms(0555)); },
         .args = {"backup", "a"},
         .status = 2,
         .out = creating("backup.vuv"),
         .err = "RERER: cannot create backup.vuv: Permission denied\n",
         .as_nobody = true},
    };
    // A copy of the binary that an unprivileged user may run, whatever the build's umask.
    TestDir bin;
    // The copy lies in its own TestDir, so no case's listing sees it.
    const std::string path = bin.path / "rerer_fast";
    std::filesystem::copy_file(fast_bin, path);
    std::filesystem::permissions(path, std::filesystem::perms(0755));  // not the build's umask
    for (const auto &c : cases) {
        // Adds c.what to every failure reported in this iteration.
        SCOPED_TRACE(c.what);
        TestDir dir;
        if (c.setup)
            c.setup(dir);
        auto args = c.args;
        args.insert(args.begin(), "RERER");
        // spawn goes through /bin/sh when redirect or before is set, and runs the binary through
        // an open descriptor when it drops root.
        const Result r = spawn(dir, {path, args, c.redirect, c.before, c.as_nobody});
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(dir.listing(), c.left);
    }
}

// The shipped binary, with its real pauses: one second, then the files' pauses
// of 0.5, 0.2 and 0.4 seconds, none of them cut short, none doubled or endless.
TEST(Binary, RealPausesKeepToTheSchedule)
{
    TestDir dir;
    const auto start = std::chrono::steady_clock::now();
    const Result r = run(dir, tool_bin, {"backup", "a", "b", "c"});
    // A double-valued duration counts seconds with fractions.
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(r.status, 1);
    // Only the output up to the Creating line is compared.
    EXPECT_EQ(r.out.substr(0, creating("backup.vuv").size()), creating("backup.vuv"));
    EXPECT_EQ(dir.read("backup.vuv"), "\xcd");
    // The pauses add to 1 + 0.5 + 0.2 + 0.4 = 2.1 seconds; the bound of 2.6 leaves half a second
    // for start-up and scheduling.
    EXPECT_GE(took.count(), 2.1);
    EXPECT_LT(took.count(), 2.6);
}

// An interrupt during the one-second pause ends the run with the archive empty;
// a signal that does not end the process does not shorten the pause.
TEST(Binary, SignalsDuringAPause)
{
    TestDir dir;
    // Sends SIGNALS to the run once the archive exists, when the pause has begun.
    const auto once_created = [&dir](const std::vector<int> &signals) {
        // The returned function copies the signal list but holds dir by reference, so dir must
        // outlive each spawn call, as it does here.
        return [&dir, signals](pid_t pid) {
            // Polls each millisecond for at least five seconds until the archive appears; if it
            // never does, the signals are sent anyway.
            for (int ms = 0; ms < 5000 && !std::filesystem::exists(dir.path / "backup.vuv"); ms++)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // The signals go in list order, so SIGSTOP comes before SIGCONT; kill's result is not
            // checked.
            for (const int signal : signals)
                kill(pid, signal);
        };
    };
    const Result r = spawn(dir, {tool_bin, {"RERER", "backup", "a"}}, once_created({SIGINT}));
    // spawn reports a death by signal as 128 plus its number, as a shell does.
    EXPECT_EQ(r.status, 128 + SIGINT);
    // The archive exists but is empty: the interrupt came after its creation and before its byte.
    EXPECT_EQ(dir.listing(), (std::map<std::string, std::string>{{"backup.vuv", ""}}));

    // Removed so that the second run's watcher waits for a new archive instead of sending its
    // signals at once.
    std::filesystem::remove(dir.path / "backup.vuv");
    const auto start = std::chrono::steady_clock::now();
    // Stopping and then continuing the process must not cut the one-second pause short.
    const Result s = spawn(dir, {tool_bin, {"RERER", "backup"}}, once_created({SIGSTOP, SIGCONT}));
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(s.status, 1);
    // took spans the whole run, so at least the one-second pause must have passed.
    EXPECT_GE(took.count(), 1.0);
    EXPECT_EQ(dir.read("backup.vuv"), "\xd8");
}
