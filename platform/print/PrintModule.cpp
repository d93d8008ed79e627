// The print module: a QPrinter behind the PrintTarget interface.
#include "platform/PrintTarget.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

namespace {

class QtPrintTarget final : public quorvix::PrintTarget {
public:
    explicit QtPrintTarget(std::unique_ptr<QPrinter> printer) : m_printer(std::move(printer)) {}
    QPagedPaintDevice *device() override { return m_printer.get(); }
    void setResolution(int dpi) override { m_printer->setResolution(dpi); }
    int resolution() const override { return m_printer->resolution(); }

private:
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace

extern "C" Q_DECL_EXPORT quorvix::PrintTarget *quorvix_open_printer(const QString &pdfPath, const QPageSize &page,
                                                                    const QString &docName)
{
    std::unique_ptr<QPrinter> printer;
    if (!pdfPath.isEmpty()) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfPath);
        printer->setPageSize(page);
    } else {
        // With no printer QPrinter is still valid and only the painter fails,
        // so ask for the default printer first.
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            return nullptr;
        printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    printer->setDocName(docName);
    // Positions are on the whole sheet, not inside the margins.
    printer->setFullPage(true);
    return new QtPrintTarget(std::move(printer));
}
