#pragma once

#include <QPageSize>
#include <QString>

class QPagedPaintDevice;

namespace quorvix {

// The printer behind Printer. It lives in the module quorvix_print beside
// the executable, loaded at the first print, so that the print support is
// not mapped into a program that never prints.
class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    // The page to paint on; owned by the target.
    virtual QPagedPaintDevice *device() = 0;
    virtual void setResolution(int dpi) = 0;
    virtual int resolution() const = 0;
};

} // namespace quorvix

// The module's one entry point, resolved by name. With a path it prints into
// that PDF file on the given page; without, on the desktop's default printer,
// and returns nullptr when there is none.
extern "C" {
using QuorvixOpenPrinter = quorvix::PrintTarget *(*)(const QString &pdfPath, const QPageSize &page,
                                                     const QString &docName);
}
#define QUORVIX_OPEN_PRINTER_ENTRY "quorvix_open_printer"
