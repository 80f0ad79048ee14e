/*
 * Counts what the server does under one mutex and prints it all as Prometheus text. Request,
 * Verification and Rejection each take the lock and bump a counter in a map, the first two also
 * adding a time to a histogram; Text holds the same lock throughout, so its output never shows a
 * half-made update. The mutex is not recursive, so these four must not call one another.
 */
#include "server/Metrics.h"

#include <sstream>

namespace server {

// Buckets are cumulative: a time counts in every bucket whose bound is at or above it. 0.03 s
// raises the six from 0.05 to 5; 7 s raises none and shows only in count and sum. Takes no lock
// itself, so the caller must hold the mutex.
void Metrics::Histogram::Add(double seconds) {
    for (std::size_t i = 0; i < kLatencyBuckets.size(); ++i)
        if (seconds <= kLatencyBuckets[i]) ++buckets[i];
    ++count;
    sum += seconds;
}

void Metrics::Request(const std::string& route, int status, double seconds) {
    std::lock_guard lock(mutex_);
    ++requests_[{route, status}];
    latency_[route].Add(seconds);
}

void Metrics::Verification(bool accepted, double seconds) {
    std::lock_guard lock(mutex_);
    ++verifications_[accepted ? "accepted" : "refused"];
    verifySeconds_.Add(seconds);
}

void Metrics::Rejection(const std::string& reason) {
    std::lock_guard lock(mutex_);
    ++rejections_[reason];
}

namespace {

void WriteHistogram(std::ostringstream& o, const std::string& name, const std::string& labels,
                    const std::array<std::uint64_t, Metrics::kLatencyBuckets.size()>& buckets,
                    std::uint64_t count, double sum) {
    // No comma before le when there are no other labels.
    const std::string sep = labels.empty() ? "" : ",";
    for (std::size_t i = 0; i < buckets.size(); ++i)
        o << name << "_bucket{" << labels << sep << "le=\"" << Metrics::kLatencyBuckets[i] << "\"} "
          << buckets[i] << "\n";
    // The +Inf bucket is the total count, so times over 5 s still appear in it.
    o << name << "_bucket{" << labels << sep << "le=\"+Inf\"} " << count << "\n";
    const std::string braces = labels.empty() ? "" : "{" + labels + "}";
    o << name << "_sum" << braces << " " << sum << "\n";
    o << name << "_count" << braces << " " << count << "\n";
}

}  // namespace

std::string Metrics::Text() const {
    std::lock_guard lock(mutex_);
    std::ostringstream o;
    o << "# HELP yorunge_http_requests_total HTTP requests answered, by route and status.\n"
         "# TYPE yorunge_http_requests_total counter\n";
    for (const auto& [key, n] : requests_)
        o << "yorunge_http_requests_total{route=\"" << key.first << "\",status=\"" << key.second
          << "\"} " << n << "\n";
    o << "# HELP yorunge_http_request_duration_seconds Time from a request read to its answer.\n"
         "# TYPE yorunge_http_request_duration_seconds histogram\n";
    for (const auto& [route, h] : latency_)
        WriteHistogram(o, "yorunge_http_request_duration_seconds", "route=\"" + route + "\"",
                       h.buckets, h.count, h.sum);
    o << "# HELP yorunge_verifications_total Runs re-run, by result.\n"
         "# TYPE yorunge_verifications_total counter\n";
    // Both results are printed from the start, as 0 until one is seen. The names must match the
    // keys Verification writes; find is used because operator[] would insert, which a const method
    // cannot do.
    for (const char* result : {"accepted", "refused"}) {
        const auto it = verifications_.find(result);
        o << "yorunge_verifications_total{result=\"" << result << "\"} "
          << (it == verifications_.end() ? 0 : it->second) << "\n";
    }
    o << "# HELP yorunge_verification_duration_seconds Wall time of one re-run.\n"
         "# TYPE yorunge_verification_duration_seconds histogram\n";
    WriteHistogram(o, "yorunge_verification_duration_seconds", "", verifySeconds_.buckets,
                   verifySeconds_.count, verifySeconds_.sum);
    o << "# HELP yorunge_rejections_total Writes refused, by reason.\n"
         "# TYPE yorunge_rejections_total counter\n";
    for (const auto& [reason, n] : rejections_)
        o << "yorunge_rejections_total{reason=\"" << reason << "\"} " << n << "\n";
    return o.str();
}

}  // namespace server
