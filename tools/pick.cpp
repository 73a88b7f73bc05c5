// Starts fresh processes that each choose the force loop's variant as the
// library does at its first call, every third with a busy loop on the same
// core, and prints what they picked.
// Usage: brisklet_pick [processes, default 30] [--timed] [--cpu N]
//   --timed  the processes time the variants, as on a processor that the
//            library's table of measured processors does not name
// Exit status 0 when every process picked a variant this processor runs.
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "forceloop/kernel.h"

namespace {

void PinTo(int cpu) {
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  sched_setaffinity(0, sizeof set, &set);
}

int FirstCpu() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0)
    for (int c = 0; c < CPU_SETSIZE; ++c)
      if (CPU_ISSET(c, &set)) return c;
  return 0;
}

// The child: one choice, its name on standard output.
int Choose(bool timed) {
  const std::vector<brisklet::LoopVariant> v = brisklet::ExactVariants();
  std::printf("%s\n", timed ? v[brisklet::ChooseByCost(v)].name : brisklet::BestLoopName());
  return 0;
}

// A fresh process of this program, pinned to `cpu`, choosing; its pick, or
// "" when it failed.
std::string PickInFreshProcess(int cpu, bool timed) {
  int out[2];
  if (pipe(out) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    PinTo(cpu);
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    execl("/proc/self/exe", "brisklet_pick", "--choose", timed ? "--timed" : nullptr, nullptr);
    _exit(127);
  }
  close(out[1]);
  std::string pick;
  char buf[256];
  ssize_t got;
  while ((got = read(out[0], buf, sizeof buf)) > 0) pick.append(buf, size_t(got));
  close(out[0]);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  while (!pick.empty() && pick.back() == '\n') pick.pop_back();
  return pick;
}

pid_t StartBusyLoop(int cpu) {
  const pid_t busy = fork();
  if (busy == 0) {
    PinTo(cpu);
    volatile unsigned long spin = 0;
    for (;;) spin = spin + 1;
  }
  return busy;
}

}  // namespace

int main(int argc, char** argv) {
  int processes = 30, cpu = -1;
  bool timed = false, choose = false;
  for (int a = 1; a < argc; ++a) {
    if (std::strcmp(argv[a], "--timed") == 0) {
      timed = true;
    } else if (std::strcmp(argv[a], "--choose") == 0) {
      choose = true;
    } else if (std::strcmp(argv[a], "--cpu") == 0 && a + 1 < argc) {
      cpu = std::atoi(argv[++a]);
    } else {
      processes = std::atoi(argv[a]);
    }
  }
  if (choose) return Choose(timed);
  if (cpu < 0) cpu = FirstCpu();
  const char* measured = brisklet::MeasuredFastest();
  std::printf("%d fresh processes on processor %d, %s; measured fastest on this kind of processor: %s\n", processes,
              cpu, timed ? "timing the variants" : "as the library chooses", measured ? measured : "none");
  std::map<std::string, int> quiet, busy;
  bool valid = true;
  for (int p = 0; p < processes; ++p) {
    const bool withBusyLoop = p % 3 == 2;
    const pid_t spinner = withBusyLoop ? StartBusyLoop(cpu) : 0;
    const std::string pick = PickInFreshProcess(cpu, timed);
    if (spinner > 0) {
      kill(spinner, SIGKILL);
      waitpid(spinner, nullptr, 0);
    }
    bool known = false;
    for (const brisklet::LoopVariant& v : brisklet::ExactVariants()) known = known || pick == v.name;
    if (!known) {
      std::printf("process %d picked \"%s\", not a variant this processor runs\n", p + 1, pick.c_str());
      valid = false;
    }
    ++(withBusyLoop ? busy : quiet)[pick];
  }
  for (const auto& [name, count] : quiet) std::printf("%3d  %s\n", count, name.c_str());
  for (const auto& [name, count] : busy)
    std::printf("%3d  %s (with a busy loop on the same core)\n", count, name.c_str());
  return valid ? 0 : 1;
}
