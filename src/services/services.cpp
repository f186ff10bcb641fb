/*
 * Hands out one shared set of service pointers, null until installed.
 */
#include "src/services/services.h"

namespace popshot {

GameServices& GameServices::current() {
    static GameServices services;
    return services;
}

}  // namespace popshot
