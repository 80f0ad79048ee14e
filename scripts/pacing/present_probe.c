// Preloaded into the game by scripts/pacing/measure. At each SDL_RenderPresent it notes the
// monotonic time and the process's CPU time (getrusage, every thread). It also wraps the calls a
// frame limiter waits in (nanosleep, clock_nanosleep, sched_yield) on the presenting thread and
// adds up the CPU time spent inside them: what the waiting itself costs, apart from the frame's
// work (a spinning limiter shows up there, a sleeping one hardly). At exit it writes the figures
// of the presents after the first PACE_PROBE_SKIP ones to PACE_PROBE_OUT as one line of
// "presents wall_s cpu_s interval_mean_ms interval_sd_ms interval_max_ms wait_cpu_s";
// PACE_PROBE_INTERVALS, if set, names a file for every interval in milliseconds.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <math.h>
#include <pthread.h>
#include <sched.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

typedef struct SDL_Renderer SDL_Renderer;

enum { kMax = 1 << 20 };
static double wall[kMax];
static double cpu[kMax];
static double waitCpu[kMax];
static long count;
static double waitCpuTotal;
static pthread_t presenter;
static int presenterKnown;

static double Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

static double CpuOf(int who) {
    struct rusage u;
    getrusage(who, &u);
    return (double)(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           (double)(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

static double ThreadCpu(void) {
    struct timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

static int OnPresenter(void) {
    return presenterKnown && pthread_equal(pthread_self(), presenter);
}

static void Report(void) {
    const char* out = getenv("PACE_PROBE_OUT");
    const char* skipText = getenv("PACE_PROBE_SKIP");
    long skip = skipText ? atol(skipText) : 0;
    if (!out || count - skip < 3) return;
    double sum = 0, sum2 = 0, max = 0;
    for (long i = skip + 1; i < count; ++i) {
        double d = (wall[i] - wall[i - 1]) * 1000.0;
        sum += d;
        sum2 += d * d;
        if (d > max) max = d;
    }
    double n = (double)(count - skip - 1);
    double mean = sum / n;
    double var = sum2 / n - mean * mean;
    const char* dump = getenv("PACE_PROBE_INTERVALS");
    if (dump) {
        FILE* d = fopen(dump, "w");
        if (d) {
            for (long i = skip + 1; i < count; ++i)
                fprintf(d, "%.4f\n", (wall[i] - wall[i - 1]) * 1000.0);
            fclose(d);
        }
    }
    FILE* f = fopen(out, "w");
    if (!f) return;
    fprintf(f, "%ld %.6f %.6f %.4f %.4f %.4f %.6f\n", count - skip - 1,
            wall[count - 1] - wall[skip], cpu[count - 1] - cpu[skip], mean,
            var > 0 ? sqrt(var) : 0.0, max, waitCpu[count - 1] - waitCpu[skip]);
    fclose(f);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*real)(SDL_Renderer*);
    if (!real) {
        real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
        presenter = pthread_self();
        presenterKnown = 1;
        atexit(Report);
    }
    real(renderer);
    if (count < kMax) {
        wall[count] = Now();
        cpu[count] = CpuOf(RUSAGE_SELF);
        waitCpu[count] = waitCpuTotal;
        ++count;
    }
}

int nanosleep(const struct timespec* req, struct timespec* rem) {
    static int (*real)(const struct timespec*, struct timespec*);
    if (!real) real = (int (*)(const struct timespec*, struct timespec*))dlsym(RTLD_NEXT, "nanosleep");
    if (!OnPresenter()) return real(req, rem);
    const double c = ThreadCpu();
    const int r = real(req, rem);
    waitCpuTotal += ThreadCpu() - c;
    return r;
}

int clock_nanosleep(clockid_t clock, int flags, const struct timespec* req, struct timespec* rem) {
    static int (*real)(clockid_t, int, const struct timespec*, struct timespec*);
    if (!real)
        real = (int (*)(clockid_t, int, const struct timespec*, struct timespec*))dlsym(
            RTLD_NEXT, "clock_nanosleep");
    if (!OnPresenter()) return real(clock, flags, req, rem);
    const double c = ThreadCpu();
    const int r = real(clock, flags, req, rem);
    waitCpuTotal += ThreadCpu() - c;
    return r;
}

int sched_yield(void) {
    static int (*real)(void);
    if (!real) real = (int (*)(void))dlsym(RTLD_NEXT, "sched_yield");
    if (!OnPresenter()) return real();
    const double c = ThreadCpu();
    const int r = real();
    waitCpuTotal += ThreadCpu() - c;
    return r;
}
