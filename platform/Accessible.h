#pragma once

#include <QString>

class QLabel;
class QWidget;

// What a screen reader gets of the windows, beyond what Qt gives on its own:
// windows that are frames or dialogs, hit tests that find the control painted
// on top, pictures that are images, and menu entries, option buttons, check
// boxes and list entries whose action is a click that runs once the caller
// has returned.
namespace quorvix::accessible {

// Makes the host's accessible objects known to Qt; the first window does it.
void install();

// The label names the control: its buddy, and the control's accessible name
// follows the label's text (without its mnemonic).
void nameByLabel(QLabel *label, QWidget *control);

// Sets what a control shows as its accessible name and tells a screen reader,
// also when the name stays the same (the same picture loaded again).
void announceName(QWidget *w, const QString &name);

} // namespace quorvix::accessible
