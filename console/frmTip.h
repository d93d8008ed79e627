#pragma once

#include "Form.h"

#include <QByteArrayList>

namespace quorvix {

// The tip of the day: the start-up window. Shows the tips file one line at
// a time and hands over to the console on OK.
class frmTip : public Form {
    Q_OBJECT
public:
    frmTip();
    void Form_Load() override;

    bool LoadTips(const QString &path);
    void DisplayCurrentTip();

    // The text shown for a tip: its bytes as UTF-8 when they are valid
    // UTF-8, else as Windows-1252; cut short when absurdly long.
    static QString tipText(const QByteArray &line);
    static QString notFoundText();
    // The tips file in a folder: TIPOFDAY.TXT, its name in any case.
    static QString tipsFilePath(const QString &dir);
    // Reads "Show Tips at Startup": only a clean 0 turns the tips off.
    static bool showTipsAtStartup();

    int tipNumber() const { return mTipNumber; }
    int tipCount() const { return int(mTipList.size()); }

private:
    void AdvanceTip();
    void cmdNextTip_Click();
    void cmdOK_Click();
    void chkLoadTipsAtStartup_Click();

    QByteArrayList mTipList; // lines of the file, decoded when shown
    qint32 mTipNumber = 0;
};

} // namespace quorvix
