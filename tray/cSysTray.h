#pragma once

#include <QWidget>

namespace quorvix {

// The notification-area icon control. Placeholder until the tray lands:
// it only keeps its InTray value.
class cSysTray : public QWidget {
    Q_OBJECT
public:
    explicit cSysTray(QWidget *parent = nullptr) : QWidget(parent) {}
    bool InTray() const { return m_inTray; }
    void setInTray(bool show) { m_inTray = show; }

private:
    bool m_inTray = false;
};

} // namespace quorvix
