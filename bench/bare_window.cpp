// A plain Qt Widgets window: the yardstick for start-up time and memory.
// Usage: bench_bare_window [CAPTION]
//        bench_bare_window_cue [CAPTION] --play WAV
// The second, built apart so that the first loads no sound library, first
// plays a sound to its end through the sound server's plain simple API, as
// a program that greets with a sound would; start-up with a cue is measured
// against it.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#ifdef BARE_WITH_CUE
#include <pulse/simple.h>
#include <sndfile.h>

#include <vector>

namespace {
void play(const char *path)
{
    SF_INFO info{};
    SNDFILE *f = sf_open(path, SFM_READ, &info);
    if (!f)
        return;
    std::vector<short> pcm(size_t(info.frames * info.channels));
    const sf_count_t got = sf_readf_short(f, pcm.data(), info.frames);
    sf_close(f);
    const pa_sample_spec spec{PA_SAMPLE_S16NE, uint32_t(info.samplerate), uint8_t(info.channels)};
    int err = 0;
    pa_simple *s = pa_simple_new(nullptr, "bare", PA_STREAM_PLAYBACK, nullptr, "cue", &spec, nullptr, nullptr, &err);
    if (!s)
        return;
    pa_simple_write(s, pcm.data(), size_t(got * info.channels) * sizeof(short), &err);
    pa_simple_drain(s, &err);
    pa_simple_free(s);
}
} // namespace
#endif

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QString caption = QStringLiteral("Bare Window");
    for (int i = 1; i < argc; ++i) {
#ifdef BARE_WITH_CUE
        if (QByteArray(argv[i]) == "--play" && i + 1 < argc) {
            play(argv[++i]);
            continue;
        }
#endif
        caption = QString::fromLocal8Bit(argv[i]);
    }
    QWidget w;
    w.setWindowTitle(caption);
    auto *layout = new QVBoxLayout(&w);
    layout->addWidget(new QLabel(QStringLiteral("A plain window.")));
    auto *ok = new QPushButton(QStringLiteral("OK"));
    QObject::connect(ok, &QPushButton::clicked, &app, &QApplication::quit);
    layout->addWidget(ok);
    w.resize(510, 260);
    w.show();
    return app.exec();
}
