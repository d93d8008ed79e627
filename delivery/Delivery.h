#pragma once

#include "Picture.h"

class QMimeData;

namespace quorvix {
class PictureBox;
}

// Getting the stamp into other applications: the console's four commands,
// the special stamps and the two delivery rules they share.
namespace quorvix::delivery {

// The console's commands.
void Flip();          // "Flip the Quorvix®"
void Copy();          // Edit "&Copy"
void Print();         // File "&Print Quorvix"
void DragCompleted(); // end of a drag of the stamp picture
// Makes the console's stamp picture box draggable into other applications;
// DragCompleted runs at the end of every drag.
void enableStampDrag(PictureBox *box);
// What a drag of the picture offers: the image itself and, for targets that
// take only files (browsers, file managers), a PNG file as text/uri-list.
QMimeData *stampDragData(const Picture &picture);

// Load to paste: clear the clipboard, then put the picture.
void LoadToPaste(const Picture &picture);
// Prints the current stamp picture on the default printer.
void PrintStamp();

// Openers of the special stamps (popup menu entries and InstaBone).
void OpenGodsOwnBone();
void OpenLadiesBone();
void OpenMixedMessage();
void OpenUnsubscribe();
void OpenIfThatsNotEnough();
void InstaBone();
// The tray icon's left press: the big-man stamp window, shown modeless.
void ShowBigManStamp();

} // namespace quorvix::delivery
