#pragma once

// The JSON form of the records: one generic reader and writer over the described members, with the
// records' own forms compiled once in this library.
#include "RecordForms.h"
