#include "Printer.h"

#include "App.h"
#include "Journal.h"
#include "Units.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace quorvix
{

namespace
{
struct PdfOutput {
    QString path;
    QPageSize page;
};
PdfOutput &pdfOutput()
{
    static PdfOutput out;
    return out;
}
} // namespace

void Printer::setPdfOutput(const QString &path, const QPageSize &page)
{
    pdfOutput() = {path, page};
}

Printer::Printer()
{
    const PdfOutput &pdf = pdfOutput();
    if (!pdf.path.isEmpty()) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(pdf.path);
        m_printer->setPageSize(pdf.page);
    } else {
        // With no printer QPrinter is still valid and only the painter fails,
        // so ask for the default printer first.
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            fail(QStringLiteral("no printer is installed"));
            return;
        }
        m_printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    m_printer->setDocName(App::title());
    // Positions are on the whole sheet, not inside the margins.
    m_printer->setFullPage(true);
}

Printer::~Printer()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

void Printer::fail(const QString &why)
{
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
    case QPageSize::Inch: s = page.definitionSize() * 1440; break;
    case QPageSize::Point: s = page.definitionSize() * 20; break;
    default: s = page.size(QPageSize::Millimeter) * (1440 / 25.4); break;
    }
    return layout.orientation() == QPageLayout::Landscape ? s.transposed() : s;
}

int Printer::scaleWidth() const { return m_printer ? qRound(sheetTwips(m_printer->pageLayout()).width()) : 0; }

int Printer::scaleHeight() const { return m_printer ? qRound(sheetTwips(m_printer->pageLayout()).height()) : 0; }

bool Printer::begin()
{
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get())) {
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
    const double k = m_printer->resolution() / 1440.0;
    const QRectF target(x * k, y * k, twips(picture.image.width()) * k, twips(picture.image.height()) * k);
    m_painter->drawImage(target, picture.image);
    m_painted << QStringLiteral("%1 at %2,%3").arg(picture.name, QString::number(x), QString::number(y));
}

bool Printer::endDoc()
{
    if (!ok())
        return false;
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
