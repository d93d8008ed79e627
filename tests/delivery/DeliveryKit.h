#pragma once

// Shared set-up of the delivery tests: the console with a chosen stamp and
// no demonstration, sound lengths and journal lines relative to a start.
#include "Form1.h"
#include "Printer.h"
#include "Sound.h"
#include "VirtualDesktop.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace deliverytest {

using namespace quorvix;

// Length of a cue as the virtual clock spends it.
inline qint64 len(const char *sound) { return Sound::decode(Sound::resolve(QString::fromLatin1(sound))).lengthMs(); }

// The console loaded (its splash runs out), its demonstration stopped,
// the stamp chosen from the lists, shown, and the journal cleared.
inline Form1 &console(int style = 5, int sentiment = 0)
{
    Form1 &f = Host::form<Form1>();
    f.timer("Timer1")->setEnabled(false);
    f.list("List1")->setListIndex(style);
    f.list("List2")->setListIndex(sentiment);
    f.Show();
    Journal::clear();
    return f;
}

// "t kind detail" with t counted from t0. The pitch window that the
// generator draws at random is left out.
inline QStringList since(qint64 t0, const QStringList &kinds)
{
    static const QRegularExpression drawnPitch(QStringLiteral("^frmPitch\\d"));
    QStringList out;
    for (const JournalEntry &e : Journal::entries())
        if (kinds.contains(e.kind) && !e.detail.contains(drawnPitch))
            out << JournalEntry{e.t - t0, e.kind, e.detail}.text();
    return out;
}

inline QImage clipboardImage()
{
    const QMimeData *m = QGuiApplication::clipboard()->mimeData();
    if (!m || !m->hasImage())
        return {};
    return qvariant_cast<QImage>(m->imageData()).convertToFormat(QImage::Format_RGB32);
}

inline bool sameImage(const QImage &a, const QImage &b)
{
    return !a.isNull() && a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// Prints go into a PDF in a private folder for the test's lifetime.
class PdfPrinter {
public:
    explicit PdfPrinter(const QPageSize &page = QPageSize(QPageSize::Letter), const QString &name = "page.pdf")
        : m_path(m_dir.filePath(name))
    {
        Printer::setPdfOutput(m_path, page);
    }
    ~PdfPrinter() { Printer::setPdfOutput({}); }
    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

} // namespace deliverytest
