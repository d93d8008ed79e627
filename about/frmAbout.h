#pragma once

#include "Form.h"

#include "Registry.h"

#include <QString>

namespace quorvix {

// The About window: title, version, the warnings, and a button that starts
// the desktop's system-information program.
class frmAbout : public Form {
    Q_OBJECT
public:
    frmAbout();
    void Form_Load() override;

    // Starts the system-information program named in the registry, or says
    // in one message that it cannot.
    void StartSysInfo();

    // Reads value `SubKeyRef` of key `KeyName` below `KeyRoot` into `KeyVal`;
    // false (and `KeyVal` empty) when the key or the value cannot be read.
    // A value of length 0 throws once the key is closed.
    static bool GetKeyValue(Registry::HKEY KeyRoot, const QString &KeyName, const QString &SubKeyRef, QString &KeyVal);

private:
    void cmdOK_Click();
    void cmdSysInfo_Click();
};

} // namespace quorvix
