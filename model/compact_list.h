// The lists every element holds (its children, its screen objects) in 16 bytes instead of a
// vector's 24: a pointer to the slots and 32-bit size and capacity. A page holds hundreds of
// thousands of elements, most of them with no children and a handful of screen objects.
//
// The slots may start in room that the list's owner holds among its own members (UseRoom), so
// that the usual number of entries costs no allocation of its own; the list grows out of that
// room into the heap when it fills, and never frees it. An owner that lends room empties the list
// in its destructor, while the room still lives.
//
// The interface is the part of std::vector's that the elements use; iterators are pointers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

template <class T>
class TCompactList {
public:
    using value_type = T;
    using size_type = size_t;
    using difference_type = ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using pointer = T*;
    using const_pointer = const T*;
    using iterator = T*;
    using const_iterator = const T*;

    // Room for count entries among the members of a list's owner.
    template <uint32_t count>
    struct TRoom {
        alignas(T) std::byte bytes[count * sizeof(T)];
    };

    TCompactList() = default;
    TCompactList(TCompactList&& other) noexcept { TakeFrom(other); }
    TCompactList& operator=(TCompactList&& other) noexcept
    {
        if (this != &other) {
            Release();
            TakeFrom(other);
        }
        return *this;
    }
    ~TCompactList() { Release(); }

    // Starts an empty list without slots of its own in the owner's room.
    template <uint32_t count>
    void UseRoom(TRoom<count>& room)
    {
        Release();
        data_ = reinterpret_cast<T*>(room.bytes);
        capacity_ = count;
        in_room_ = true;
    }

    iterator begin() { return data_; }
    iterator end() { return data_ + size_; }
    const_iterator begin() const { return data_; }
    const_iterator end() const { return data_ + size_; }
    size_type size() const { return size_; }
    size_type capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T& operator[](size_type i) { return data_[i]; }
    const T& operator[](size_type i) const { return data_[i]; }
    T& at(size_type i) { return data_[Checked(i)]; }
    const T& at(size_type i) const { return data_[Checked(i)]; }
    T& front() { return data_[0]; }
    const T& front() const { return data_[0]; }
    T& back() { return data_[size_ - 1]; }
    const T& back() const { return data_[size_ - 1]; }

    void reserve(size_type count)
    {
        if (count > capacity_)
            Regrow(count);
    }

    template <class... Args>
    T& emplace_back(Args&&... args)
    {
        if (size_ == capacity_)
            Regrow(Grown());
        T* slot = ::new (static_cast<void*>(data_ + size_)) T(std::forward<Args>(args)...);
        ++size_;
        return *slot;
    }
    void push_back(T&& value) { emplace_back(std::move(value)); }

    iterator insert(const_iterator position, T&& value)
    {
        const size_type at = size_type(position - data_);
        emplace_back(std::move(value));
        std::rotate(data_ + at, data_ + size_ - 1, data_ + size_);
        return data_ + at;
    }

    iterator erase(const_iterator position) { return erase(position, position + 1); }
    iterator erase(const_iterator first, const_iterator last)
    {
        T* from = data_ + (first - data_);
        T* to = data_ + (last - data_);
        T* kept_end = std::move(to, end(), from);
        std::destroy(kept_end, end());
        size_ = uint32_t(kept_end - data_);
        return from;
    }

    void clear()
    {
        std::destroy(begin(), end());
        size_ = 0;
    }

    // Gives back the slots past the entries when they are the list's own; a list in its owner's
    // room keeps the room.
    void shrink_to_fit()
    {
        if (in_room_ || capacity_ == size_)
            return;
        if (size_ == 0)
            Release();
        else
            Regrow(size_);
    }

    // Shortens the list, or lengthens it with value-initialised entries.
    void resize(size_type count)
    {
        if (count <= size_) {
            erase(begin() + count, end());
            return;
        }
        reserve(count);
        while (size_ < count)
            emplace_back();
    }

private:
    size_type Checked(size_type i) const
    {
        if (i >= size_)
            throw std::out_of_range("TCompactList::at");
        return i;
    }

    size_type Grown() const
    {
        return capacity_ == 0 ? 1 : size_type(capacity_) * 2;
    }

    void Regrow(size_type count)
    {
        if (count > std::numeric_limits<uint32_t>::max() / 2)
            throw std::length_error("TCompactList");
        T* slots = static_cast<T*>(::operator new(count * sizeof(T)));
        std::uninitialized_move(begin(), end(), slots);
        std::destroy(begin(), end());
        if (!in_room_)
            ::operator delete(data_);
        data_ = slots;
        capacity_ = uint32_t(count);
        in_room_ = false;
    }

    void Release()
    {
        clear();
        if (data_ && !in_room_)
            ::operator delete(data_);
        data_ = nullptr;
        capacity_ = 0;
        in_room_ = false;
    }

    // Takes other's slots, or its entries when they are in its owner's room.
    void TakeFrom(TCompactList& other)
    {
        if (other.in_room_) {
            reserve(other.size_);
            for (T& entry : other)
                emplace_back(std::move(entry));
            other.clear();
            return;
        }
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = other.capacity_;
        other.capacity_ = 0;
    }

    T* data_ = nullptr;
    uint32_t size_ = 0;
    uint32_t capacity_ : 31 = 0;
    uint32_t in_room_ : 1 = false;
};
