# ASan + UBSan for every target; any report aborts the process. The
# standard library's own checks (bounds of operator[], front() of an empty
# container, ...) too.
add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_compile_definitions(_GLIBCXX_ASSERTIONS)
add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
