#pragma once

// The current language's traffic keeps to the left. Without a language
// utility the roads keep to the right.
bool DrivesOnTheLeft();
