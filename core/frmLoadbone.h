#pragma once

// The stamp picture loader: turns the console's two list choices into the
// current stamp picture. It keeps nothing between calls.
namespace quorvix::frmLoadbone {
// Reads Form1's List1 and List2 indexes now; when both are selected, loads
// the catalogue bitmap into Form1.picQuorvix. Otherwise changes nothing.
void Form_Load();
} // namespace quorvix::frmLoadbone

namespace frmLoadbone = quorvix::frmLoadbone;
