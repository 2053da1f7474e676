// The checklists records' JSON forms, compiled here once for every caller.
#include "JsonRead.h"

#define KELVARO_JSON_FORM_DEFINE(...) KELVARO_JSON_FORM_INSTANCE(, __VA_ARGS__)
KELVARO_JSON_FORMS_CHECKLISTS(KELVARO_JSON_FORM_DEFINE)
