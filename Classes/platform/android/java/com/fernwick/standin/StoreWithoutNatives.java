package com.fernwick.standin;

// A store class that declares none of the billing natives: registering them must fail.
public final class StoreWithoutNatives {
    private StoreWithoutNatives() {}
}
