set(libraries "quipsy_one;quipsy_two")
set(allowed_quipsy_one "quipsy_one")
set(allowed_quipsy_two "quipsy_two")
