// An object each thread owns, made by its user and freed when the thread ends: a thread_local
// std::unique_ptr, except on MinGW. There GCC's emulated thread-local storage may free a thread's
// thread_local variables before their destructors run when the thread ends (GCC bug 80816), so
// such a destructor reads freed memory and frees whatever it finds there: a thread that packed or
// inflated members crashed when it ended (Brisko's batch thread, extraction's worker threads). On
// MinGW the object is kept in a POSIX thread key instead, whose destructor is handed the object
// itself and reads no thread-local storage.
#pragma once

#include <memory>

#if defined(__MINGW32__)
#include <pthread.h>
#endif

namespace brisko {

// Free: a function object that frees a T (std::default_delete<T> for an object made by new).
template <typename T, typename Free = std::default_delete<T>>
struct ThreadOwned {
    // The calling thread's object, or null.
    static T* Get() { return Load(); }
    // The calling thread's object, given up by the thread: the caller frees it.
    static T* Release() {
        T* object = Load();
        Store(nullptr);
        return object;
    }
    // Makes `object` the calling thread's, freeing the one it had.
    static void Reset(T* object) {
        T* old = Load();
        Store(object);
        if (old && old != object) Free()(old);
    }

private:
#if defined(__MINGW32__)
    static void Destroy(void* object) {
        Free()(static_cast<T*>(object));
    }
    static pthread_key_t Key() {
        static const pthread_key_t key = [] {
            pthread_key_t made;
            pthread_key_create(&made, &Destroy);
            return made;
        }();
        return key;
    }
    static T* Load() {
        return static_cast<T*>(pthread_getspecific(Key()));
    }
    static void Store(T* object) {
        pthread_setspecific(Key(), object);
    }
#else
    static std::unique_ptr<T, Free>& Owned() {
        thread_local std::unique_ptr<T, Free> owned;
        return owned;
    }
    static T* Load() {
        return Owned().get();
    }
    static void Store(T* object) {
        (void)Owned().release();
        Owned().reset(object);
    }
#endif
};

}  // namespace brisko
