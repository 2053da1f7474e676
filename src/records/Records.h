#pragma once

// Every domain record exchanged with the service.
#include "Checklists.h"
#include "Jobs.h"
#include "Organisation.h"
#include "Requests.h"
#include "SiteStock.h"
