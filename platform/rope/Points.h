// Points in the solver's precision, one array per coordinate: loops over every particle
// then run four particles per vector operation.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

#include <glm/glm.hpp>

namespace rope {

/// Allocates on 32 bytes, so four doubles in a row can be read as one vector.
template <class T>
struct VectorAllocator {
  using value_type = T;
  static constexpr std::align_val_t kAlign{32};
  VectorAllocator() = default;
  template <class U>
  VectorAllocator(const VectorAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), kAlign)); }
  void deallocate(T* p, std::size_t) { ::operator delete(p, kAlign); }
  template <class U>
  bool operator==(const VectorAllocator<U>&) const {
    return true;
  }
};

using Doubles = std::vector<double, VectorAllocator<double>>;

struct Points {
  Doubles x, y, z;

  std::size_t size() const { return x.size(); }
  glm::dvec3 operator[](std::size_t i) const { return {x[i], y[i], z[i]}; }
  void Set(std::size_t i, const glm::dvec3& p) {
    x[i] = p.x;
    y[i] = p.y;
    z[i] = p.z;
  }
  void Add(std::size_t i, const glm::dvec3& d) {
    x[i] += d.x;
    y[i] += d.y;
    z[i] += d.z;
  }
  /// n points at the origin.
  void Assign(std::size_t n) {
    x.assign(n, 0.0);
    y.assign(n, 0.0);
    z.assign(n, 0.0);
  }
};

}  // namespace rope
