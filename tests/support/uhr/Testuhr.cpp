// A clock a test holds: preloaded into the till (LD_PRELOAD), it lets the monotonic clocks stand
// still from a moment the test chooses until the test lets them go on, without a jump. Whatever
// the till times by them (its timers, the bound of a send, the waiting notice) then waits for the
// test, however slow the machine: the test looks at a state that cannot end under it.
//
// The file named by PELDE_TESTUHR holds the test's command in its first line, written whole
// in place (it stays 64 bytes long):
//   "N halt MS"   N a new number each time: the clocks (going on if they stand) stand MS ms of
//                 their time after the till first reads the command
//   "N weiter"    they go on from where they stand
// Once they stand, the till writes "steht N" into the second line. Waits until a time of those
// clocks (condition variables, timed locks, absolute sleeps) are moved by the time they stood.
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int Groesse = 64;
using Echt = int (*)(clockid_t, struct timespec *);

pthread_mutex_t s_sperre = PTHREAD_MUTEX_INITIALIZER;
Echt s_echt = nullptr;
volatile char *s_befehl = nullptr; // the file, mapped
bool s_eingerichtet = false;
char s_gelesen[Groesse] = {};
long s_nummer = -1;
// Real monotonic ns: the time the clocks stand from (INT64_MAX: they run), and the time they
// stood so far.
int64_t s_haltAb = INT64_MAX;
int64_t s_versatz = 0;
bool s_gemeldet = false;

int64_t ns(const struct timespec &t)
{
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

struct timespec zeit(int64_t n)
{
    struct timespec t {};
    t.tv_sec = time_t(n / 1000000000);
    t.tv_nsec = long(n % 1000000000);
    return t;
}

bool monoton(clockid_t uhr)
{
    return uhr == CLOCK_MONOTONIC || uhr == CLOCK_MONOTONIC_RAW || uhr == CLOCK_MONOTONIC_COARSE
           || uhr == CLOCK_BOOTTIME;
}

void einrichten()
{
    s_eingerichtet = true;
    const char *pfad = getenv("PELDE_TESTUHR");
    if (!pfad || !*pfad)
        return;
    const int fd = open(pfad, O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return;
    void *p = mmap(nullptr, Groesse * 2, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (p != MAP_FAILED)
        s_befehl = static_cast<volatile char *>(p);
}

// Reads a new command; called under s_sperre with the real monotonic time.
void befehlLesen(int64_t jetzt)
{
    char b[Groesse];
    for (int i = 0; i < Groesse; ++i)
        b[i] = s_befehl[i];
    if (std::memcmp(b, s_gelesen, Groesse) == 0)
        return;
    std::memcpy(s_gelesen, b, Groesse);
    b[Groesse - 1] = 0;
    long nummer = 0, ms = 0;
    char wort[16] = {};
    const int n = std::sscanf(b, "%ld %15s %ld", &nummer, wort, &ms);
    if (n < 2 || nummer == s_nummer)
        return;
    s_nummer = nummer;
    // Standing, the clocks go on first.
    if (s_haltAb != INT64_MAX) {
        if (jetzt > s_haltAb)
            s_versatz += jetzt - s_haltAb;
        s_haltAb = INT64_MAX;
    }
    if (std::strcmp(wort, "halt") == 0 && n == 3) {
        s_haltAb = jetzt + int64_t(ms) * 1000000;
        s_gemeldet = false;
    }
}

Echt echt()
{
    if (!s_echt)
        s_echt = reinterpret_cast<Echt>(dlsym(RTLD_NEXT, "clock_gettime"));
    return s_echt;
}

// The time the clocks have stood so far, in ns; reads a new command.
int64_t gestanden()
{
    int64_t weg = 0;
    pthread_mutex_lock(&s_sperre);
    if (!s_eingerichtet)
        einrichten();
    if (s_befehl) {
        struct timespec m {};
        echt()(CLOCK_MONOTONIC, &m);
        const int64_t jetzt = ns(m);
        befehlLesen(jetzt);
        weg = s_versatz;
        if (jetzt > s_haltAb) {
            weg += jetzt - s_haltAb;
            if (!s_gemeldet) {
                s_gemeldet = true;
                char zeile[Groesse];
                std::memset(zeile, ' ', Groesse);
                const int l = std::snprintf(zeile, Groesse, "steht %ld", s_nummer);
                zeile[l] = ' ';
                zeile[Groesse - 1] = '\n';
                for (int i = 0; i < Groesse; ++i)
                    s_befehl[Groesse + i] = zeile[i];
            }
        }
    }
    pthread_mutex_unlock(&s_sperre);
    return weg;
}

// A deadline of the held clock as the system's clock sees it.
struct timespec echteFrist(const struct timespec *frist)
{
    return zeit(ns(*frist) + gestanden());
}

template<typename T>
T naechste(const char *name)
{
    return reinterpret_cast<T>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int clock_gettime(clockid_t uhr, struct timespec *t)
{
    const int rc = echt()(uhr, t);
    if (rc != 0 || !monoton(uhr))
        return rc;
    const int64_t weg = gestanden();
    if (weg)
        *t = zeit(ns(*t) - weg);
    return rc;
}

extern "C" int pthread_cond_clockwait(pthread_cond_t *c, pthread_mutex_t *m, clockid_t uhr, const struct timespec *frist)
{
    using F = int (*)(pthread_cond_t *, pthread_mutex_t *, clockid_t, const struct timespec *);
    static const F f = naechste<F>("pthread_cond_clockwait");
    if (!monoton(uhr))
        return f(c, m, uhr, frist);
    const struct timespec e = echteFrist(frist);
    return f(c, m, uhr, &e);
}

// glibc keeps a condition's clock in bit 1 of __wrefs (set for CLOCK_MONOTONIC).
extern "C" int pthread_cond_timedwait(pthread_cond_t *c, pthread_mutex_t *m, const struct timespec *frist)
{
    using F = int (*)(pthread_cond_t *, pthread_mutex_t *, const struct timespec *);
    static const F f = naechste<F>("pthread_cond_timedwait");
    if (!(c->__data.__wrefs & 2))
        return f(c, m, frist);
    const struct timespec e = echteFrist(frist);
    return f(c, m, &e);
}

extern "C" int pthread_mutex_clocklock(pthread_mutex_t *m, clockid_t uhr, const struct timespec *frist)
{
    using F = int (*)(pthread_mutex_t *, clockid_t, const struct timespec *);
    static const F f = naechste<F>("pthread_mutex_clocklock");
    if (!monoton(uhr))
        return f(m, uhr, frist);
    const struct timespec e = echteFrist(frist);
    return f(m, uhr, &e);
}

extern "C" int clock_nanosleep(clockid_t uhr, int art, const struct timespec *frist, struct timespec *rest)
{
    using F = int (*)(clockid_t, int, const struct timespec *, struct timespec *);
    static const F f = naechste<F>("clock_nanosleep");
    if (!monoton(uhr) || !(art & TIMER_ABSTIME))
        return f(uhr, art, frist, rest);
    const struct timespec e = echteFrist(frist);
    return f(uhr, art, &e, rest);
}
