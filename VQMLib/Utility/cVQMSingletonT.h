#pragma once

// The process-wide one object of a class: it is recorded as it is made and
// forgotten as it goes, so the pointer is null outside its life.
template <class T> class cVQMSingletonT
{
public:
    // Cast only once asked, when the object is whole.
    static T* GetSingleton() { return static_cast<T*>(spSingleton); }

protected:
    cVQMSingletonT() { spSingleton = this; }
    ~cVQMSingletonT()
    {
        if (spSingleton == this)
            spSingleton = nullptr;
    }

private:
    inline static cVQMSingletonT* spSingleton = nullptr;
};
