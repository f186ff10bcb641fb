/*
 * Names error codes for logs and collects request keywords in a builder that returns itself for
 * chaining.
 */
#include "services/ads/kestrel_sdk.h"

namespace services::kestrel {

const char* toString(ErrorCode code) {
    switch (code) {
        case ErrorCode::InternalError: return "InternalError";
        case ErrorCode::InvalidRequest: return "InvalidRequest";
        case ErrorCode::NetworkError: return "NetworkError";
        case ErrorCode::NoFill: return "NoFill";
    }
    // Reached only by a value outside the four enumerators.
    return "Unknown";
}

AdRequest::Builder& AdRequest::Builder::addKeyword(std::string keyword) {
    keywords_.push_back(std::move(keyword));
    return *this;
}

}  // namespace services::kestrel
