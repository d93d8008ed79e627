#pragma once

// The sales pitches.
namespace quorvix::pitches {
// Loads the hidden pitch generator, which shows one random pitch window.
void ShowPitchGenerator();
// View "Reasons You Need a  Rubber Quorvix®": the first pitch of the chain.
void ShowReasons();
} // namespace quorvix::pitches
