// Cluster centroids of round blobs with the cluster fraction 0.05.
#include "production_and_literal.h"

namespace plotsift::bench {
namespace {

const bool registered =
    register_pair("Cluster_algm", class_pair("Cluster_algm"), Chart_kind::blobs);

}  // namespace
}  // namespace plotsift::bench
