#pragma once

#include "Picture.h"

#include <QPageSize>
#include <QString>
#include <memory>

class QPainter;

namespace quorvix {

class PrintTarget;

// One page on the desktop's default printer, in twips. The document starts
// with the first painting and goes to the printer at endDoc(). A missing
// printer or a page that cannot be started makes the job fail: nothing
// throws, ok() turns false and error() says why. The printer itself comes
// from the print module, loaded at the first print.
class Printer {
public:
    Printer();
    ~Printer();
    Printer(const Printer &) = delete;
    Printer &operator=(const Printer &) = delete;

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    void setPrintQuality(int dpi);
    // The page (the whole sheet) in twips, as whole numbers.
    int scaleWidth() const;
    int scaleHeight() const;
    // The picture at its natural size (15 twips a pixel), top-left at x, y.
    void paintPicture(const Picture &picture, double x, double y);
    // Sends the page. False when the job failed at any step.
    bool endDoc();

    // Tests: print into a PDF file on the given page instead of the default
    // printer; an empty path restores the default printer.
    static void setPdfOutput(const QString &path, const QPageSize &page = QPageSize(QPageSize::Letter));

private:
    bool begin();
    void fail(const QString &why);

    std::unique_ptr<PrintTarget> m_printer;
    std::unique_ptr<QPainter> m_painter;
    QStringList m_painted;
    QString m_error;
};

} // namespace quorvix
