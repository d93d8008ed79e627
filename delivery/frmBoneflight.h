#pragma once

#include "Form.h"

#include <QPoint>

namespace quorvix {

// The flight of the stamp from the computer to the pictured Paste button.
class frmBoneflight : public Form {
    Q_OBJECT
public:
    frmBoneflight();
    void Form_Load() override;

    // The flying stamp's position in twips, as the flight holds it.
    QPoint movingBonePosition() const { return {m_boneLeft, m_boneTop}; }
    bool landed() const { return m_landed; }

private:
    void Timer1_Timer();
    void CmdPaste_Click();
    void cmdPrintnpaste_Click();
    void moveBone(int left, int top);

    // Exact twips: pixels round 80 and 40 twips differently at every step.
    int m_boneLeft = 1440;
    int m_boneTop = 1680;
    bool m_landed = false;
};

} // namespace quorvix
