// Placeholder until the delivery windows land.
#include "Delivery.h"

#include "Journal.h"

namespace quorvix::delivery {
namespace {
void todo(const char *what) { Journal::record(QStringLiteral("todo"), QString::fromLatin1(what)); }
} // namespace
void Flip() { todo("Flip"); }
void Copy() { todo("Copy"); }
void Print() { todo("Print"); }
void DragCompleted() { todo("DragCompleted"); }
void enableStampDrag(PictureBox *) {}
void LoadToPaste(const Picture &) { todo("LoadToPaste"); }
void PrintStamp() { todo("PrintStamp"); }
void OpenGodsOwnBone() { todo("OpenGodsOwnBone"); }
void OpenLadiesBone() { todo("OpenLadiesBone"); }
void OpenMixedMessage() { todo("OpenMixedMessage"); }
void OpenUnsubscribe() { todo("OpenUnsubscribe"); }
void OpenIfThatsNotEnough() { todo("OpenIfThatsNotEnough"); }
void InstaBone() { todo("InstaBone"); }
void ShowBigManStamp() { todo("ShowBigManStamp"); }
} // namespace quorvix::delivery
