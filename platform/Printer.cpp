/*
 * Prints one page through a PrintTarget from the print module. The constructor opens a target,
 * which is a PDF file when setPdfOutput gave a path. The first paintPicture starts the painter,
 * and endDoc ends it and only then journals what was drawn. The first failure is kept, and after
 * it painting and endDoc do nothing.
 */
#include "Printer.h"

#include "App.h"
#include "Journal.h"
#include "PrintTarget.h"
#include "Units.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

namespace quorvix {

namespace {
// The output that setPdfOutput chose, shared by every Printer made afterwards; an empty path means
// the default printer.
struct PdfOutput {
    QString path;
    QPageSize page;
};
PdfOutput &pdfOutput()
{
    static PdfOutput out;
    return out;
}

// Loaded at the first print and kept.
QuorvixOpenPrinter printModule(QString *why)
{
    // Static locals are initialised once: the module is resolved on the first call only, and a
    // failed load keeps giving the same null entry and error.
    static QString error;
    static const auto entry = reinterpret_cast<QuorvixOpenPrinter>(
        App::moduleEntry(QStringLiteral("quorvix_print"), QUORVIX_OPEN_PRINTER_ENTRY, &error));
    *why = error;
    return entry;
}
} // namespace

void Printer::setPdfOutput(const QString &path, const QPageSize &page) { pdfOutput() = {path, page}; }

Printer::Printer()
{
    QString why;
    const QuorvixOpenPrinter open = printModule(&why);
    if (!open) {
        qCWarning(lcPrint) << "no print module:" << why;
        fail(QStringLiteral("the print module is missing"));
        return;
    }
    const PdfOutput &pdf = pdfOutput();
    m_printer.reset(open(pdf.path, pdf.page, App::title()));
    if (!m_printer)
        fail(QStringLiteral("no printer is installed"));
}

Printer::~Printer()
{
    // A job dropped before endDoc still ends its active painter instead of destroying it mid-page.
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

void Printer::fail(const QString &why)
{
    // Only the first reason is kept for error(); each failure is still logged and journalled.
    if (m_error.isEmpty())
        m_error = why;
    qCWarning(lcPrint) << "print failed:" << why;
    Journal::record(QStringLiteral("print"), QStringLiteral("failed: ") + why);
}

void Printer::setPrintQuality(int dpi)
{
    if (m_printer)
        m_printer->setResolution(dpi);
}

// The sheet in twips, from the unit the page size is defined in, so that
// neither 8.5 x 11 inches nor 210 x 297 mm is rounded on the way.
static QSizeF sheetTwips(const QPageLayout &layout)
{
    const QPageSize page = layout.pageSize();
    QSizeF s;
    switch (page.definitionUnits()) {
    // Letter is defined in inches, so 8.5 x 11 gives exactly 12240 x 15840. A4 takes the
    // millimetre branch: 210 x 297 gives about 11905.5 x 16837.8, rounded by the callers to 11906
    // x 16838.
    case QPageSize::Inch: s = page.definitionSize() * 1440; break;
    case QPageSize::Point: s = page.definitionSize() * 20; break;
    default: s = page.size(QPageSize::Millimeter) * (1440 / 25.4); break;
    }
    return layout.orientation() == QPageLayout::Landscape ? s.transposed() : s;
}

int Printer::scaleWidth() const
{
    return m_printer ? qRound(sheetTwips(m_printer->device()->pageLayout()).width()) : 0;
}

int Printer::scaleHeight() const
{
    return m_printer ? qRound(sheetTwips(m_printer->device()->pageLayout()).height()) : 0;
}

bool Printer::begin()
{
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer->device())) {
        fail(QStringLiteral("the printer could not start the page"));
        return false;
    }
    return true;
}

void Printer::paintPicture(const Picture &picture, double x, double y)
{
    if (!ok() || picture.isNull())
        return;
    if (!m_painter && !begin())
        return;
    // Device dots per twip: at 600 dpi k is 600/1440, so a picture 32 pixels wide (480 twips) is
    // drawn 200 dots wide.
    const double k = m_printer->resolution() / 1440.0;
    const QRectF target(x * k, y * k, twips(picture.image.width()) * k, twips(picture.image.height()) * k);
    m_painter->drawImage(target, picture.image);
    m_painted << QStringLiteral("%1 at %2,%3").arg(picture.name, QString::number(x), QString::number(y));
}

bool Printer::endDoc()
{
    if (!ok())
        return false;
    // With nothing painted there is no painter and no page is started, yet the call succeeds.
    if (m_painter && !m_painter->end()) {
        fail(QStringLiteral("the page could not be sent to the printer"));
        return false;
    }
    for (const QString &p : std::as_const(m_painted))
        Journal::record(QStringLiteral("print"), p);
    m_painted.clear();
    return true;
}

} // namespace quorvix
