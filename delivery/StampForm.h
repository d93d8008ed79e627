#pragma once

#include "Form.h"

namespace quorvix {

// A special stamp's window: one picture box and one timer. On its only tick
// the window puts its picture on the clipboard, plays the stamp's sound,
// unloads itself and shows a sales pitch. Closing it before the tick
// delivers nothing.
class StampForm : public Form {
    Q_OBJECT
public:
    struct Stamp {
        const char *pictureBox;
        const char *sound;
        bool sendToBack;
    };

    StampForm(const FormDef &def, std::initializer_list<ControlDef> controls, Stamp stamp);

protected:
    void Timer1_Timer();

private:
    Stamp m_stamp;
};

} // namespace quorvix
