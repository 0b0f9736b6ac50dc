#include "vaultkit/logging.h"

Q_LOGGING_CATEGORY(lcVaultkit, "quorvel.vaultkit")
