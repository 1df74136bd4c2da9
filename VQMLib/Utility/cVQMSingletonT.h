#pragma once

// The process-wide one object of a class: the class's factory records it
// and its destructor forgets it, so the pointer is null outside its life.
template <class T> class cVQMSingletonT
{
public:
    static T* GetSingleton() { return spSingleton; }

protected:
    cVQMSingletonT() { spSingleton = static_cast<T*>(this); }
    ~cVQMSingletonT()
    {
        if (spSingleton == static_cast<T*>(this))
            spSingleton = nullptr;
    }

private:
    inline static T* spSingleton = nullptr;
};
