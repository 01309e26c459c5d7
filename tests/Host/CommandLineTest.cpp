// The pdehost command itself, as a user's shell starts it: under a file-size limit (ulimit -f).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "PaneBundles.h"
#include "PrintDialogRun.h"
#include "TempDir.h"
#include "TempHome.h"

namespace {

const std::string kFixtures = NUV_FIXTURES_DIR "/host";

// What a run of the command did.
struct CommandRun {
  int status = -1;  // as waitpid gives it
  std::string out;
  std::string err;
};

// Runs pdehost with `arguments` and `environment`, no file of it growing past `fileSizeLimit` bytes.
CommandRun RunPdehost(std::vector<std::string> arguments, std::vector<std::string> environment, rlim_t fileSizeLimit) {
  CommandRun run;
  int outEnds[2], errEnds[2];
  if (pipe(outEnds) != 0) return run;
  if (pipe(errEnds) != 0) {
    close(outEnds[0]);
    close(outEnds[1]);
    return run;
  }
  arguments.insert(arguments.begin(), PDEHOST_PATH);
  std::vector<char*> argv, envp;
  for (std::string& argument : arguments) argv.push_back(&argument[0]);
  argv.push_back(nullptr);
  for (std::string& entry : environment) envp.push_back(&entry[0]);
  envp.push_back(nullptr);
  pid_t const child = fork();
  if (child == 0) {
    // As the shell starts it: the signal at its default, the limit set.
    signal(SIGXFSZ, SIG_DFL);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = fileSizeLimit;
    setrlimit(RLIMIT_FSIZE, &limit);
    dup2(outEnds[1], STDOUT_FILENO);
    dup2(errEnds[1], STDERR_FILENO);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  close(outEnds[1]);
  close(errEnds[1]);
  // Both pipes read as they fill, so a long report never holds the run.
  pollfd ends[2] = {{outEnds[0], POLLIN, 0}, {errEnds[0], POLLIN, 0}};
  std::string* texts[2] = {&run.out, &run.err};
  int open = 2;
  while (child > 0 && open > 0 && poll(ends, 2, -1) > 0) {
    for (int i = 0; i < 2; ++i) {
      if (ends[i].fd < 0 || ends[i].revents == 0) continue;
      char buffer[4096];
      ssize_t const n = read(ends[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        texts[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        close(ends[i].fd);
        ends[i].fd = -1;
        --open;
      }
    }
  }
  for (pollfd const& end : ends)
    if (end.fd >= 0) close(end.fd);
  if (child > 0) waitpid(child, &run.status, 0);
  return run;
}

// A limit that a file of the run meets, and how the run then ends.
struct SizeLimitCase {
  char const* name;
  std::string bundle;
  std::string ppd;
  std::string script;
  rlim_t bytes;
  int status;
  char const* says;
};

void PrintTo(SizeLimitCase const& c, std::ostream* out) { *out << c.name; }

class FileSizeLimitTest : public ::testing::TestWithParam<SizeLimitCase> {};

TEST_P(FileSizeLimitTest, EndsTheRunWithAReasonAndLeavesNothing) {
  TempHome home;
  TempDir tmp{"pdehost-limit"};
  std::string const script = tmp.Write("user.script", GetParam().script);
  TempDir runTmp{"pdehost-limit-run"};
  CommandRun const run =
      RunPdehost({"--bundle", GetParam().bundle, "--ppd", GetParam().ppd, "--script", script},
                 {"HOME=" + home.Folder().path(), "TMPDIR=" + runTmp.path(), "PATH=/usr/bin:/bin"}, GetParam().bytes);
  ASSERT_TRUE(WIFEXITED(run.status)) << "ended by signal " << (WIFSIGNALED(run.status) ? WTERMSIG(run.status) : 0);
  EXPECT_EQ(WEXITSTATUS(run.status), GetParam().status) << run.err;
  EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
  // The scratch settings (and the test pane's job ticket) go to TMPDIR: nothing half written stays.
  EXPECT_EQ(runTmp.Names(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Limits, FileSizeLimitTest,
    ::testing::Values(
        // A pane on the toolkit: its job ticket cannot be written, so its Sync fails.
        SizeLimitCase{"NoRoomForTheJobTicket", BundlePath(kGluePane), NUV_FIXTURES_DIR "/glue/nuvglue.ppd",
                      "click GlPn 1\n", 0, pdehost::kRunPaneFailed,
                      "pdehost: Sync(false), committing the pane's choices, failed: -34 (dskFulErr)"},
        // ulimit -f 1: the small ticket fits, the settings do not.
        SizeLimitCase{"NoRoomForTheSettings", TEST_PANE_BUNDLE, kFixtures + "/served.ppd", "click TeSt 1\n", 1024,
                      pdehost::kRunBadSettings,
                      "pdehost: the print settings cannot be written: -1310 (fsDataTooBigErr)"}),
    [](::testing::TestParamInfo<SizeLimitCase> const& info) { return std::string(info.param.name); });

}  // namespace
