// Delivering the timers' ticks by the clock, for a clock that a test moves on by hand.
#pragma once

// Runs the tick of every enabled timer whose interval has passed by the clock now, as the event
// loop does while time passes.
void DeliverDueTicks();
