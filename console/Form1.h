#pragma once

#include "Form.h"

namespace quorvix {

class cSysTray;

// The main console: the two catalogue lists, the stamp picture, the
// demonstration that runs after start-up, and every command of the program.
class Form1 : public Form {
    Q_OBJECT
public:
    Form1();

    void Form_Load() override;
    // Every command that hides the console: without a notification area it
    // goes down to the taskbar instead, where the user can get it back.
    void Hide() override;

    // Raised by the lists (a user's click or an index set by code).
    void List1_Click();
    void List2_Click();

    cSysTray *sysTray() const { return m_sysTray; }

private:
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void Timer4_Timer();
    void Timer5_Timer();
    void cmdQuit_Click();
    void mnuItemExit_Click();
    void mnuItemClose_Click();
    void mnuHelpmeItem_Click();
    void mPopRestore_Click();
    void Label6_Click();
    void Option9_Click();
    void Command1_Click();

    cSysTray *m_sysTray = nullptr;
};

} // namespace quorvix
