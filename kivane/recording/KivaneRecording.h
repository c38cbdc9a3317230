#pragma once

#include "KivaneRecorder.h"

// Inside the stand-in: appends to the record that tests read.
namespace KivaneRecording
{
void Record(const SKivaneRequest& request);
}
