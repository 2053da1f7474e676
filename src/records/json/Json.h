#pragma once

// The JSON form of the records: one generic reader and writer over the described members.
#include "JsonRead.h"
#include "JsonWrite.h"
