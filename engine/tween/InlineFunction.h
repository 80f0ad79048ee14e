// A move-only callable with inline storage, so that tween callbacks, getters and setters with
// small captures cost no heap allocation when a pooled tween is filled again.
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

namespace inline_function_detail {
template <class F>
inline constexpr bool kIsStdFunction = false;
template <class S>
inline constexpr bool kIsStdFunction<std::function<S>> = true;
}  // namespace inline_function_detail

template <class Signature, std::size_t Size = 32>
class InlineFunction;

/// Holds any callable of signature R(A...). Callables up to `Size` bytes (and nothrow-movable)
/// live inside the object; larger ones fall back to one heap allocation.
template <class R, class... A, std::size_t Size>
class InlineFunction<R(A...), Size> {
  public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}  // NOLINT: an empty callable
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, InlineFunction> &&
                                       std::is_invocable_r_v<R, D&, A...>>>
    InlineFunction(F&& f) {  // NOLINT: callables convert implicitly, like std::function
        Assign<D>(std::forward<F>(f));
    }
    InlineFunction(InlineFunction&& o) noexcept { MoveFrom(o); }
    InlineFunction& operator=(InlineFunction&& o) noexcept {
        if (this != &o) {
            Reset();
            MoveFrom(o);
        }
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    R operator()(A... a) const { return ops_->invoke(Target(), std::forward<A>(a)...); }
    void Reset() {
        if (ops_) ops_->destroy(Target());
        ops_ = nullptr;
    }

  private:
    struct Ops {
        R (*invoke)(void*, A&&...);
        void (*move)(void* dst, void* src);  // move-constructs into dst and destroys src
        void (*destroy)(void*);
    };
    template <class F>
    static constexpr bool kFits =
        sizeof(F) <= Size &&
        alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

    template <class F>
    struct InlineOps {
        static R Invoke(void* p, A&&... a) { return (*static_cast<F*>(p))(std::forward<A>(a)...); }
        static void Move(void* dst, void* src) {
            ::new (dst) F(std::move(*static_cast<F*>(src)));
            static_cast<F*>(src)->~F();
        }
        static void Destroy(void* p) { static_cast<F*>(p)->~F(); }
        static constexpr Ops ops{&Invoke, &Move, &Destroy};
    };
    template <class F>
    struct HeapOps {
        static R Invoke(void* p, A&&... a) {
            return (**static_cast<F**>(p))(std::forward<A>(a)...);
        }
        static void Move(void* dst, void* src) { ::new (dst) F*(*static_cast<F**>(src)); }
        static void Destroy(void* p) { delete *static_cast<F**>(p); }
        static constexpr Ops ops{&Invoke, &Move, &Destroy};
    };

    template <class D, class F>
    void Assign(F&& f) {
        // A null pointer or an empty std::function makes an empty callable, so that callers
        // can test it instead of calling something that crashes or throws.
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> ||
                      inline_function_detail::kIsStdFunction<D>) {
            if (!f) return;
        }
        if constexpr (kFits<D>) {
            ::new (static_cast<void*>(buffer_)) D(std::forward<F>(f));
            ops_ = &InlineOps<D>::ops;
        } else {
            ::new (static_cast<void*>(buffer_)) D*(new D(std::forward<F>(f)));
            ops_ = &HeapOps<D>::ops;
        }
    }
    void MoveFrom(InlineFunction& o) noexcept {
        if (!o.ops_) return;
        o.ops_->move(buffer_, o.buffer_);
        ops_ = o.ops_;
        o.ops_ = nullptr;
    }
    void* Target() const { return const_cast<unsigned char*>(buffer_); }

    alignas(std::max_align_t) unsigned char buffer_[Size];
    const Ops* ops_ = nullptr;
};

}  // namespace engine
