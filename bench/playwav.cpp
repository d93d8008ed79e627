// Plays sounds through the cue player many times and reports how long each
// call takes beyond the sound's own length.
//   bench_playwav [-n COUNT] [--cold] NAME...
// --cold closes the connection to the sound server before every play, as
// for the first cue after a rest; otherwise the plays follow each other as
// a sequence of cues does.
// Prints one line per sound: name, length, median/min/max extra time in ms.
#include "Sound.h"
#ifdef BENCH_HAVE_PLAYWAV
#include "modPlayWav.h"
#endif

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
void playOnce(const QString &name)
{
#ifdef BENCH_HAVE_PLAYWAV
    PlayWav(name);
#else
    quorvix::Sound::play(name.toLatin1());
#endif
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int count = 15;
    if (args.size() >= 2 && args.first() == QLatin1String("-n")) {
        count = std::max(1, args.at(1).toInt());
        args = args.mid(2);
    }
    const bool cold = args.removeAll(QStringLiteral("--cold")) > 0;
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: bench_playwav [-n COUNT] [--cold] NAME...\n");
        return 2;
    }
    int failed = 0;
    for (const QString &name : args) {
        const QString path = quorvix::Sound::resolve(name);
        const quorvix::Sound::Pcm pcm = path.isEmpty() ? quorvix::Sound::Pcm{} : quorvix::Sound::decode(path);
        if (!pcm.ok()) {
            std::fprintf(stderr, "bench_playwav: cannot decode %s\n", qPrintable(name));
            ++failed;
            continue;
        }
        const double length = double(pcm.samples.size()) * 1000.0 / (2.0 * pcm.channels * pcm.rate);
        std::vector<double> extra;
        for (int i = 0; i < count; ++i) {
            if (cold)
                quorvix::Sound::release();
            QElapsedTimer t;
            t.start();
            playOnce(name);
            extra.push_back(double(t.nsecsElapsed()) / 1e6 - length);
        }
        std::sort(extra.begin(), extra.end());
        std::printf("%s\t%.1f\t%.1f\t%.1f\t%.1f\n", qPrintable(name), length, extra[extra.size() / 2], extra.front(),
                    extra.back());
        std::fflush(stdout);
    }
    return failed ? 1 : 0;
}
