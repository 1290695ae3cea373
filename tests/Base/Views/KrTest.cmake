# The QR test reads its images back with a decoder of its own.
pkg_check_modules(ZBAR REQUIRED IMPORTED_TARGET zbar)
target_link_libraries(${name} PRIVATE PkgConfig::ZBAR)
