/*
 * Turns the ad network's result codes into text spelled like their enumerators. The strings are
 * literals, so the pointers stay valid for the whole run and nobody frees them.
 */
#include "services/ads/heron_sdk.h"

namespace services::heron {

const char* toString(InitError error) {
    switch (error) {
        case InitError::InternalError: return "InternalError";
        case InitError::InvalidArgument: return "InvalidArgument";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. With no default
    // case, compilers can warn when a new enumerator is left out.
    return "Unknown";
}

const char* toString(LoadError error) {
    switch (error) {
        case LoadError::NotInitialized: return "NotInitialized";
        case LoadError::InvalidArgument: return "InvalidArgument";
        case LoadError::NoFill: return "NoFill";
    }
    return "Unknown";
}

const char* toString(ShowError error) {
    switch (error) {
        case ShowError::NotInitialized: return "NotInitialized";
        case ShowError::NotReady: return "NotReady";
        case ShowError::AlreadyShowing: return "AlreadyShowing";
    }
    return "Unknown";
}

const char* toString(CompletionState state) {
    switch (state) {
        case CompletionState::Completed: return "Completed";
        case CompletionState::Skipped: return "Skipped";
    }
    return "Unknown";
}

}  // namespace services::heron
