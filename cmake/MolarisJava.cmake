# The JDK for the JNI back end and the plug-in's Java classes: JAVA_HOME is the JDK that the javac on the
# PATH belongs to, so the compiler, the JVM library and jni.h always come from one installation.
find_program(MOLARIS_JAVAC javac REQUIRED)
get_filename_component(molaris_javac_real "${MOLARIS_JAVAC}" REALPATH)
get_filename_component(molaris_java_bin "${molaris_javac_real}" DIRECTORY)
get_filename_component(JAVA_HOME "${molaris_java_bin}" DIRECTORY)
set(ENV{JAVA_HOME} "${JAVA_HOME}")
find_package(Java 17 REQUIRED COMPONENTS Development)
find_package(JNI REQUIRED COMPONENTS JVM)
include(UseJava)
set(CMAKE_JAVA_COMPILE_FLAGS -Xlint:all -Werror)
